// The vocabulary with which features say what they consist of. Nothing is made until all of them have spoken.
//
// There are three scopes. Services see the main scope, which holds everything. View models see only what was bound
// for them, and components only what was provided for the view layer.
#pragma once

#include "engine/scene/world.h"
#include "plinthos/container.h"

#include <typeindex>

namespace Engine {
class Component;
}

namespace Plinthos {

class IPoolableView;
class ViewFactory;
class ViewModel;

/// A service with this hook is made, and the hook run, when the game starts, in the order of installation.
class IInitializable {
public:
    virtual ~IInitializable() = default;

    virtual void Initialize() = 0;
};

template <class Service>
class ServiceBinding;

class Installer {
public:
    explicit Installer(Engine::World& world);
    Installer(const Installer&) = delete;
    ~Installer();

    Engine::World& GetWorld() const { return _world; }
    Container& Services() { return _services; }
    /// Every name under which a view can be opened or created.
    std::vector<std::string> ViewNames() const;

    /// Adds a view layer above those added so far. The node's name is the layer's id.
    void AddLayer(Engine::Node& container);

    /// One `Service`, which services and view models reach under each of `Contracts`, or as itself if none is given.
    template <class Service, class... Contracts>
    ServiceBinding<Service> FastBind() {
        _services.AddSingle<Service>();
        ServiceBinding<Service> binding(*this);
        if constexpr (std::is_base_of_v<IInitializable, Service>)
            binding.template ForServices<IInitializable>();
        if constexpr (sizeof...(Contracts) == 0)
            ProvideAccessForViewModelLayer<Service>();
        binding.template ForServices<Contracts...>();
        (ProvideAccessForViewModelLayer<Contracts>(), ...);
        return binding;
    }

    /// From now on `Contract` is a `Decorator`, whose own constructor gets what was bound before.
    template <class Decorator, class Contract>
    void Decorate() {
        _services.Reserve(TypeOf<Contract>, TypeOf<Decorator>);
        _services.AddSingle<Decorator>();
        ServiceBinding<Decorator>(*this).template ForServices<Contract>();
    }

    /// Something that outlives the game's services, for all three scopes.
    template <class T>
    void BindInstance(T& instance) {
        BindEverywhere(TypeOf<T>, [&instance] { return &instance; });
    }

    /// One of the world's systems, for all three scopes.
    template <class T>
    void BindSystem() {
        BindEverywhere(TypeOf<T>, [this] { return &_world.Get<T>(); });
    }

    template <class Contract>
    void ProvideAccessForViewModelLayer() {
        Forward(_viewModels, TypeOf<Contract>, [this] { return &_services.Resolve<Contract>(); });
    }

    template <class Contract>
    void ProvideAccessForViewLayer() {
        Forward(_views, TypeOf<Contract>, [this] { return &_services.Resolve<Contract>(); });
    }

    /// Lets templates name the component by its class name. Its constructor may take services of the view scope.
    template <class T>
    void InstallComponent() {
        AddComponent(TypeOf<T>, [](Container& scope) -> std::shared_ptr<Engine::Component> { return scope.Make<T>(); });
    }

    /// A view that only appears inside other views' templates.
    template <class View, class Model = typename View::ViewModelType>
    void InstallView() {
        InstallComponent<View>();
        MapView(typeid(View), TypeOf<View>, TypeOf<Model>,
                [](Container& scope, const Payload& payload) -> std::shared_ptr<ViewModel> {
                    return scope.Make<Model>(payload);
                });
    }

    /// A view that is opened or created by name, which is also the name of its template.
    template <class View, class Model = typename View::ViewModelType>
    void InstallView(std::string viewName) {
        InstallView<View, Model>();
        NameView(std::move(viewName), false);
    }

    template <class View, class Model = typename View::ViewModelType>
        requires std::is_base_of_v<IPoolableView, View>
    void InstallPoolableView(std::string viewName) {
        InstallView<View, Model>();
        NameView(std::move(viewName), true);
    }

    /// Makes the eager services and runs the initialisation hooks.
    void Start();

private:
    template <class Service>
    friend class ServiceBinding;

    void BindEverywhere(const TypeId& type, const std::function<void*()>& provide);
    void Forward(Container& scope, const TypeId& type, std::function<void*()> provide);
    void AddComponent(const TypeId& type, std::shared_ptr<Engine::Component> (*make)(Container&));
    void MapView(std::type_index view, const TypeId& viewType, const TypeId& modelType,
                 std::shared_ptr<ViewModel> (*make)(Container&, const Payload&));
    void NameView(std::string viewName, bool isPoolable);

    Engine::World& _world;
    std::vector<std::shared_ptr<void>> _layers;
    std::unique_ptr<ViewFactory> _viewFactory;
    Container _viewModels;
    Container _views;
    Container _services;
    std::vector<std::function<void()>> _eager;
    std::vector<const TypeId*> _components;
};

/// What else can be said about a service that was just bound.
template <class Service>
class ServiceBinding {
public:
    explicit ServiceBinding(Installer& installer) : _installer(installer) {}

    /// Further contracts, hidden from view models: a mutable model, a per-frame hook.
    template <class... Contracts>
    ServiceBinding& ForServices() {
        (Add<Contracts>(), ...);
        return *this;
    }

    /// Lets components take these of its contracts too.
    template <class... Contracts>
    ServiceBinding& ForViews() {
        (_installer.ProvideAccessForViewLayer<Contracts>(), ...);
        return *this;
    }

    /// A contract that only `Consumer`'s constructor gets.
    template <class Consumer, class Contract>
    ServiceBinding& OnlyInto() {
        Add<Contract>().OnlyInto = &TypeOf<Consumer>;
        return *this;
    }

    /// A contract that is reached only by `Resolve<Contract>(name)`.
    template <class Contract>
    ServiceBinding& Named(std::string name) {
        Add<Contract>().Name = std::move(name);
        return *this;
    }

    /// Makes it when the game starts and not at first use: for a service that subscribes in its constructor.
    ServiceBinding& Eager() {
        _installer._eager.push_back([&services = _installer._services] { services.Resolve<Service>(); });
        return *this;
    }

private:
    template <class Contract>
    Container::Binding& Add() {
        static_assert(!std::is_same_v<Contract, Service>, "A service is always bound as itself.");
        return _installer._services.Add(TypeOf<Contract>, [&services = _installer._services]() -> Contract* {
            return &services.Resolve<Service>();
        });
    }

    Installer& _installer;
};

} // namespace Plinthos
