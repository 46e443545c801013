/*
 * Collects what features install and sorts it into three containers, so that view models and
 * components reach services only through forwarded access. The constructor sets up the view
 * factory, the view manager and the world's basics; later calls add layers, components and views.
 * Start belongs after all of them, as it makes the eager services and runs the hooks of what is
 * bound by then.
 */
#include "plinthos/installer.h"

#include "engine/scene/templates.h"
#include "plinthos/detail/view_factory.h"
#include "plinthos/view_layer.h"

#include <algorithm>

namespace Plinthos {

void InstallViewManager(Installer& installer);

Installer::Installer(Engine::World& world)
    : _world(world), _viewModels("A view model sees only what was bound for view models."),
      _views("A component sees only what was provided for the view layer.") {
    _viewFactory = std::make_unique<ViewFactory>(_viewModels);
    _services.Add(TypeOf<ViewFactory>, [this] { return _viewFactory.get(); });
    InstallViewManager(*this);

    BindInstance(world);
    BindInstance(world.GetScheduler());
    BindInstance(world.GetClock());
    BindInstance(world.GetRandom());
    BindSystem<Engine::Templates>();
}

// Defined here because the unique_ptr needs the complete ViewFactory to delete it, and the header
// only declares that class.
Installer::~Installer() = default;

std::vector<std::string> Installer::ViewNames() const {
    return _viewFactory->Names();
}

void Installer::AddLayer(Engine::Node& container) {
    // The vector owns the layer. The raw pointer stays good when the vector grows, since the layer
    // itself lives on the heap.
    void* layer = _layers.emplace_back(std::make_shared<ViewLayer>(container)).get();
    _services.Add(TypeOf<ViewLayer>, [layer] { return layer; });
}

void Installer::Start() {
    // Eager services come first, so what they subscribe to in their constructors is in place
    // before the first hook runs.
    for (const auto& make : _eager)
        make();
    for (IInitializable* service : _services.ResolveAll<IInitializable>())
        service->Initialize();
}

void Installer::BindEverywhere(const TypeId& type, const std::function<void*()>& provide) {
    for (Container* scope : {&_services, &_viewModels, &_views})
        Forward(*scope, type, provide);
}

// Several features may each ask for the same access.
void Installer::Forward(Container& scope, const TypeId& type, std::function<void*()> provide) {
    // The first provider for a type wins, and later ones are dropped.
    if (!scope.Has(type))
        scope.Add(type, std::move(provide));
}

void Installer::AddComponent(const TypeId& type, std::shared_ptr<Engine::Component> (*make)(Container&)) {
    if (std::ranges::count(_components, &type) > 0) // one view class may be installed under several names
        return;
    _components.push_back(&type);
    // The maker captures this installer and resolves from the view scope, so the installer must
    // outlive every use of the registry entry.
    _world.Get<Engine::ComponentRegistry>().Add(std::string(type.Name), [this, make] { return make(_views); });
}

void Installer::MapView(std::type_index view, const TypeId& viewType, const TypeId& modelType,
                        std::shared_ptr<ViewModel> (*make)(Container&, const Payload&)) {
    _viewFactory->Map(view, viewType, modelType, make);
}

void Installer::NameView(std::string viewName, bool isPoolable) {
    _viewFactory->AddName(std::move(viewName), isPoolable);
}

} // namespace Plinthos
