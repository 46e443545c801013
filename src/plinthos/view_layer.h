// A named slot for one view, with the node under which that view is built.
#pragma once

#include "engine/scene/node.h"
#include "helmsa/mutable.h"
#include "plinthos/view_model.h"

namespace Plinthos {

class ViewLayer : public Helmsa::Owner {
public:
    /// The node's name is the layer's id.
    explicit ViewLayer(Engine::Node& container) : _container(container) {}

    const std::string& Id() const { return _container->Name(); }
    Engine::Node& Container() const { return *_container; }
    /// The root view model of the view shown here, or null.
    Helmsa::IBindable<std::shared_ptr<ViewModel>> CurrentView() const { return _current; }
    /// Empty when the layer is.
    const std::optional<std::string>& ViewName() const { return _viewName; }

    /// Closes the view, if there is one.
    Helmsa::Promise<> Clear();
    /// Destroys it without closing.
    void ClearInstantly();
    /// Throws when the layer is busy.
    void Set(const std::shared_ptr<ViewModel>& viewModel, std::string viewName = "<UNKNOWN>");

private:
    Engine::Handle<Engine::Node> _container;
    Helmsa::Mutable<std::shared_ptr<ViewModel>> _current;
    std::optional<std::string> _viewName;
};

} // namespace Plinthos
