// Builds a view from its template and gives each of its view components a view model.
#pragma once

#include "plinthos/container.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_pool.h"

#include <optional>
#include <typeindex>

namespace Plinthos {

class ViewFactory {
public:
    using MakeViewModel = std::shared_ptr<ViewModel> (*)(Container&, const Payload&);

    explicit ViewFactory(Container& viewModelScope) : _viewModelScope(viewModelScope) {}

    /// Throws when the view is already mapped to another view model.
    void Map(std::type_index view, const TypeId& viewType, const TypeId& viewModelType, MakeViewModel make);
    void AddName(std::string viewName, bool isPoolable);
    std::vector<std::string> Names() const;

    /// Answers the topmost view model. When it throws, nothing of the view is left.
    std::shared_ptr<ViewModel> Create(std::string_view viewName, ViewLayer& layer, ViewModel* parent,
                                      Engine::Node& container, const Payload& payload);

private:
    struct Mapping {
        const TypeId* ViewModelType;
        MakeViewModel Make;
    };
    struct Building {
        ViewLayer& Layer;
        const Payload& ViewPayload;
        ViewPool* Pool;
        std::shared_ptr<ViewModel> Root;
    };

    Engine::Node& Instantiate(std::string_view viewName, Engine::Node& container, ViewPool* pool);
    void CreateViewModels(Engine::Node& top, ViewModel* parent, Building& building);
    std::shared_ptr<ViewModel> CreateViewModel(ViewBase& view, ViewModel* parent, Building& building);

    Container& _viewModelScope;
    std::map<std::type_index, Mapping> _mappings;
    std::map<std::string, std::optional<ViewPool>, std::less<>> _views;
};

} // namespace Plinthos
