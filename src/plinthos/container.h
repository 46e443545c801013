// Makes services from their constructors' parameters, owns them, and hands out references.
#pragma once

#include "helmsa/type_name.h"
#include "plinthos/payload.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Plinthos {

/// Its address stands for a type, even one that is only declared.
struct TypeId {
    std::string_view Name;
};

template <class T>
inline constexpr TypeId TypeOf{Helmsa::TypeName<T>()};

class Container;

/// A constructor parameter that takes everything bound under `T`, in the order of binding.
template <class T>
struct All : std::vector<T*> {};

/// A constructor parameter that finds its service at first use: the way out of a cycle.
template <class T>
class Lazy {
public:
    explicit Lazy(Container& container) : _container(&container) {}
    T& operator*() const;
    T* operator->() const { return &**this; }

private:
    Container* _container;
    mutable T* _service = nullptr;
};

class Container {
public:
    struct Binding {
        /// Asked once, at first use, and answers a pointer to exactly the bound type.
        std::function<void*()> Provide;
        /// When set, only this class gets the binding, and prefers it to any other.
        const TypeId* OnlyInto = nullptr;
        std::string Name;

        void* Instance = nullptr;
    };

    /// `missingAdvice` ends the error about a missing binding.
    explicit Container(std::string missingAdvice = {}) : _missingAdvice(std::move(missingAdvice)) {}
    Container(const Container&) = delete;
    /// Destroys the services in the reverse of the order in which they were made.
    ~Container();

    Binding& Add(const TypeId& type, std::function<void*()> provide);
    bool Has(const TypeId& type) const { return _bindings.contains(&type); }
    /// Hides the bindings of `type` made so far from all but `consumer`.
    void Reserve(const TypeId& type, const TypeId& consumer);

    /// Binds `T` to a single instance that the container makes and owns.
    template <class T>
    Binding& AddSingle() {
        return Add(TypeOf<T>, [this] { return _owned.emplace_back(Make<T>()).get(); });
    }

    /// Throws, naming the chain of classes that led there, when the binding is missing, ambiguous or in a cycle.
    template <class T>
    T& Resolve(std::string_view name = {}) {
        return *static_cast<T*>(Resolve(TypeOf<std::remove_cv_t<T>>, nullptr, name));
    }

    template <class T>
    All<T> ResolveAll() {
        All<T> services;
        for (void* service : ResolveAll(TypeOf<T>))
            services.push_back(static_cast<T*>(service));
        return services;
    }

    /// A new `T` for the caller, built with its shortest constructor. Parameters are `Service&`, `All<Service>`,
    /// `Lazy<Service>`, or the payload.
    template <class T>
    std::shared_ptr<T> Make(const Payload& payload = nullptr) {
        const Making making(*this, TypeOf<T>);
        return MakeWith<T>(payload, std::index_sequence<>());
    }

private:
    template <class Consumer>
    class Argument;

    class Making {
    public:
        Making(Container& container, const TypeId& type);
        ~Making() { _container._making.pop_back(); }

    private:
        Container& _container;
    };

    template <class T, std::size_t... Index>
    std::shared_ptr<T> MakeWith(const Payload& payload, std::index_sequence<Index...>) {
        constexpr std::size_t count = sizeof...(Index);
        constexpr std::size_t mostParameters = 64;
        static_assert(count <= mostParameters, "The class is abstract, or a parameter is no reference or payload.");
        if constexpr (requires(Argument<T> argument) { T((void(Index), argument)...); }) {
            [[maybe_unused]] const Argument<T> argument{*this, payload};
            return std::make_shared<T>((void(Index), argument)...);
        } else if constexpr (count <= mostParameters) {
            return MakeWith<T>(payload, std::make_index_sequence<count + 1>());
        }
    }

    void* Resolve(const TypeId& type, const TypeId* consumer, std::string_view name);
    std::vector<void*> ResolveAll(const TypeId& type);
    [[noreturn]] void Fail(std::string_view problem, const TypeId& type, std::string_view advice = {}) const;

    std::string _missingAdvice;
    std::multimap<const TypeId*, Binding> _bindings;
    std::vector<std::shared_ptr<void>> _owned;
    std::vector<const TypeId*> _making;
};

template <class T>
inline constexpr bool IsPassedByValue = false;
template <class T>
inline constexpr bool IsPassedByValue<std::shared_ptr<T>> = true;
template <class T>
inline constexpr bool IsPassedByValue<OptionalPayload<T>> = true;
template <class T>
inline constexpr bool IsPassedByValue<All<T>> = true;
template <class T>
inline constexpr bool IsPassedByValue<Lazy<T>> = true;

/// Turns into whatever a parameter of `Consumer`'s constructor asks for.
template <class Consumer>
class Container::Argument {
public:
    Argument(Container& container, const Payload& payload) : _container(container), _payload(payload) {}

    template <class T, class Service = std::remove_cv_t<T>>
        requires(!std::is_same_v<Service, Consumer> && !IsPassedByValue<Service>)
    operator T&() const {
        return *static_cast<T*>(_container.Resolve(TypeOf<Service>, &TypeOf<Consumer>, {}));
    }

    template <class P>
    operator std::shared_ptr<P>() const {
        auto payload = std::dynamic_pointer_cast<P>(_payload);
        if (!payload)
            _container.Fail("The view was opened without its payload", TypeOf<std::remove_cv_t<P>>);
        return payload;
    }

    template <class P>
    operator OptionalPayload<P>() const {
        return {std::dynamic_pointer_cast<P>(_payload)};
    }

    template <class T>
    operator All<T>() const {
        return _container.ResolveAll<T>();
    }

    template <class T>
    operator Lazy<T>() const {
        return Lazy<T>(_container);
    }

private:
    Container& _container;
    const Payload& _payload;
};

template <class T>
T& Lazy<T>::operator*() const {
    if (!_service)
        _service = &_container->Resolve<T>();
    return *_service;
}

} // namespace Plinthos
