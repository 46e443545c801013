/*
 * Turns an installed view name into a node tree whose view components each have a view model. Map
 * and AddName fill two tables during installation: component type to view model maker, and view
 * name to an optional pool. Create then takes a node from the pool or instantiates the prefab, and
 * walks the tree, giving each view model the nearest one above it as parent. The first view model
 * made becomes the root, which Create returns.
 */
#include "plinthos/detail/view_factory.h"

#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "plinthos/view_manager.h"
#include "plinthos/views_prefabs_provider.h"

#include <fmt/format.h>

#include <deque>

namespace Plinthos {

void ViewFactory::Map(std::type_index view, const TypeId& viewType, const TypeId& viewModelType, MakeViewModel make) {
    // try_emplace keeps an existing entry, so mapping the same pair again passes silently, as when
    // one view class is installed under two names. Type ids are compared by address.
    const Mapping& mapping = _mappings.try_emplace(view, Mapping{&viewModelType, make}).first->second;
    if (mapping.ViewModelType != &viewModelType)
        throw std::logic_error(
            fmt::format("Unable to map view type {} to view model type {}. This view type is already mapped to {}.",
                        viewType.Name, viewModelType.Name, mapping.ViewModelType->Name));
}

void ViewFactory::AddName(std::string viewName, bool isPoolable) {
    const auto [entry, isNew] = _views.try_emplace(std::move(viewName));
    if (!isNew)
        throw std::logic_error(fmt::format("The view \"{}\" is installed twice.", entry->first));
    // Without this the optional stays empty and Create works with a null pool. Views keep a raw
    // pointer to the pool, which stays valid because a std::map does not move its elements when
    // names are added.
    if (isPoolable)
        entry->second.emplace();
}

std::vector<std::string> ViewFactory::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, pool] : _views)
        names.push_back(name);
    return names;
}

std::shared_ptr<ViewModel> ViewFactory::Create(std::string_view viewName, ViewLayer& layer, ViewModel* parent,
                                               Engine::Node& container, const Payload& payload) {
    const auto installed = _views.find(viewName);
    if (installed == _views.end())
        throw std::logic_error(fmt::format("No view named \"{}\" is installed.", viewName));

    Building building{layer, payload, installed->second ? &*installed->second : nullptr};
    Engine::Node& top = Instantiate(viewName, container, building.Pool);
    try {
        CreateViewModels(top, parent, building);
    } catch (...) {
        // Must be read before the root is destroyed, since that unbinds the view and turns
        // HasViewModel false. A bound pooled view goes back to its pool when its view model ends,
        // so its node has to survive.
        const bool returnsToPool = building.Pool && top.Get<ViewBase>() && top.Get<ViewBase>()->HasViewModel();
        if (building.Root && !building.Root->IsDestroyed())
            building.Root->Destroy();
        if (!returnsToPool)
            top.Destroy();
        throw;
    }
    return building.Root;
}

Engine::Node& ViewFactory::Instantiate(std::string_view viewName, Engine::Node& container, ViewPool* pool) {
    // No pool, or nothing to pop, gives null here and leads to a fresh instance below.
    if (const auto pooled = std::dynamic_pointer_cast<ViewBase>(pool ? pool->TryPop() : nullptr)) {
        Engine::Node& node = pooled->GetNode();
        node.SetParent(container);
        node.SetLocalPosition({});
        node.SetLocalRotation(Engine::NoRotation);
        // Undoes whatever the last use did to the node, for example a closing animation that
        // shrank it to zero.
        node.SetLocalScale(pooled->_initialScale);
        return node;
    }
    const Engine::Blueprint& prefab = _viewModelScope.Resolve<IViewsPrefabsProvider>().GetViewPrefab(viewName);
    Engine::Node& node = container.GetWorld().Get<Engine::Templates>().Instantiate(prefab, container);
    if (auto* view = node.GetInChildren<ViewBase>()) {
        // A null pool makes the view destroy its node, instead of returning it, when its view
        // model ends.
        view->_pool = pool;
        view->_initialScale = view->GetNode().LocalScale();
    }
    return node;
}

// Breadth first. A node's children are queued after its view has bound, which may have added some; sub-views made
// that way have their view models already.
void ViewFactory::CreateViewModels(Engine::Node& top, ViewModel* parent, Building& building) {
    struct Pending {
        std::shared_ptr<Engine::Node> Node;
        std::shared_ptr<ViewModel> Parent;
    };
    std::deque<Pending> queue{{top.shared_from_this(), parent ? parent->shared_from_this() : nullptr}};
    for (; !queue.empty(); queue.pop_front()) {
        // These references stay valid while children are queued below, because push_back on a
        // deque does not move its elements.
        auto& [node, above] = queue.front();
        if (auto* view = node->Get<ViewBase>()) {
            // A pooled view holds on to its cleared view model, so only HasViewModel tells whether
            // it was bound again. A fresh view counts as built once it has had a view model, even
            // one that has ended since.
            const bool isBuilt = building.Pool ? view->HasViewModel() : view->_viewModel != nullptr;
            // Skipping a view skips its children too. While there is no root yet, a destroyed
            // parent does not stop the build, so Create still has a view model to return.
            if (isBuilt || (building.Root && above && above->IsDestroyed()))
                continue;
            above = CreateViewModel(*view, above.get(), building);
        }
        // A node without a view passes on what it was given: if A has a view, its child B has none
        // and B's child C has one, then C's view model gets A's as parent.
        for (const auto& child : node->Children())
            queue.push_back({child, above});
    }
    if (!building.Root)
        throw std::logic_error("No view models were created during view instantiation.");
}

std::shared_ptr<ViewModel> ViewFactory::CreateViewModel(ViewBase& view, ViewModel* parent, Building& building) {
    const auto mapping = _mappings.find(typeid(view));
    if (mapping == _mappings.end())
        throw std::logic_error("Can not find corresponding view model type for " + view.GetNode().Path());

    const auto viewModel = mapping->second.Make(_viewModelScope, building.ViewPayload);
    // Recorded before Initialize and binding, so that Create can destroy it if either throws.
    if (!building.Root)
        building.Root = viewModel;
    viewModel->_className = mapping->second.ViewModelType->Name;
    viewModel->SetInternalDependencies(_viewModelScope.Resolve<IViewManager>(), building.Layer, parent);
    viewModel->Initialize();
    // One that destroyed itself in Initialize is not added to the parent, but still goes to the
    // view below, which then releases itself.
    if (parent && !viewModel->IsDestroyed())
        parent->AddSubview(viewModel);
    // Has to precede SetViewModel, which reads the flag at once if the view model is already
    // destroyed: a part of a pooled view must not destroy its own node.
    view._isPartOfPooledView = building.Pool != nullptr;
    view.SetViewModel(viewModel);
    if (parent && parent->IsDestroyed() && !viewModel->IsDestroyed()) // made by a coroutine that outlived the parent
        viewModel->Destroy();
    return viewModel;
}

} // namespace Plinthos
