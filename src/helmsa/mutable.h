// The observable value on which models keep their state.
#pragma once

#include "helmsa/bindable.h"
#include "helmsa/event.h"

#include <utility>

namespace Helmsa {

/// The handlers of one stored value, by kind.
class ValueListeners {
public:
    ValueListeners();

    HandlerList& operator[](HandlerKind kind) { return _lists[static_cast<std::size_t>(kind)]; }
    const HandlerList& operator[](HandlerKind kind) const { return _lists[static_cast<std::size_t>(kind)]; }
    void Clear();

    Event<> anySubscription;
    Event<> subscriptionsCleared;

private:
    HandlerList MakeList();

    std::array<HandlerList, 5> _lists;
};

template <class T>
class StoredValue final : public ValueSource<T> {
public:
    using Listener = typename ValueSource<T>::Listener;

    explicit StoredValue(T initial) : value(std::move(initial)) {}

    T Value() const override { return value; }

    // A value handler joins the list after its first call and a blind one before it, so only the blind one hears a
    // write that it makes in that call.
    void Bind(HandlerKind kind, Listener listener, bool callImmediately) override {
        const auto pin = this->shared_from_this();
        const auto added = std::make_shared<Listener>(std::move(listener));
        if (callImmediately && kind != HandlerKind::Blind && !HearsPrevious(kind))
            Call(added->call, kind, nullptr);
        listeners[kind].Add(added);
        if (callImmediately && kind == HandlerKind::Blind)
            Call(added->call, kind, nullptr);
        listeners.anySubscription();
    }

    void Unbind(HandlerKind kind, const HandlerKey& key) override { listeners[kind].Remove(key); }
    bool IsBound(HandlerKind kind, const HandlerKey& key) const override { return listeners[kind].Contains(key); }

    void StoreAndNotify(T next) {
        using enum HandlerKind;
        const auto pin = this->shared_from_this();
        const T previous = std::exchange(value, std::move(next));
        for (const HandlerKind kind : {Blind, RawFull, Full, RawValue, HandlerKind::Value})
            listeners[kind].template ForEach<Listener>([&](const auto& call) { Call(call, kind, &previous); });
    }

    T value;
    ValueListeners listeners;
    Lifetime proxying;

private:
    // Read afresh for each handler, which may follow one that wrote a newer value, and copied, since it may write too.
    void Call(const std::function<void(const T*, const T*)>& call, HandlerKind kind, const T* previous) const {
        if (kind == HandlerKind::Blind)
            return call(nullptr, nullptr);
        const T current = value;
        call(HearsPrevious(kind) ? previous : nullptr, &current);
    }
};

/// Owns the value and hands itself out as an IBindable. Handlers run inside the write. When it goes, its handlers are
/// dropped, and handles that remain read the last value.
template <class T>
class Mutable : public IBindable<T> {
public:
    Mutable() : Mutable(T{}) {}
    explicit Mutable(T initial) : IBindable<T>(std::make_shared<StoredValue<T>>(std::move(initial))) {}
    Mutable(Mutable&&) noexcept = default;
    Mutable& operator=(Mutable&& other) noexcept {
        std::swap<IBindable<T>>(*this, other);
        return *this;
    }
    ~Mutable() {
        if (!this->HasSource())
            return;
        StopProxying();
        Stored().listeners.Clear();
    }

    const T& Value() const { return Stored().value; }

    /// Ends proxying; notifies only if the value differs.
    void SetValue(T value) {
        StopProxying();
        if (!Equality<T>::Same(Value(), value))
            Stored().StoreAndNotify(std::move(value));
    }

    /// Ends proxying; notifies even if the value is equal.
    void ForceSet(T value) {
        StopProxying();
        Stored().StoreAndNotify(std::move(value));
    }

    /// Takes the source's value now, with a notification, and follows it until the next write.
    void Proxy(const IBindable<T>& source) {
        StopProxying();
        source.Bind(Stored().proxying, [stored = &Stored()](const T& value) { stored->StoreAndNotify(value); });
    }

    template <class TSource, class Converter>
    void Proxy(const IBindable<TSource>& source, Converter converter) {
        Proxy(source.ConvertTo([converter](const TSource& value) -> T { return converter(value); }));
    }

    void StopProxying() { Stored().proxying.End(); }

    Event<>& OnAnySubscription() { return Stored().listeners.anySubscription; }
    Event<>& OnSubscriptionsCleared() { return Stored().listeners.subscriptionsCleared; }

private:
    StoredValue<T>& Stored() const { return static_cast<StoredValue<T>&>(*this->Source()); }
};

} // namespace Helmsa
