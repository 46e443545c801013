// The read-only side of an observable value.
#pragma once

#include "helmsa/detail/first_match.h"
#include "helmsa/detail/value_source.h"
#include "helmsa/equality.h"

namespace Helmsa {

/// A cheap, copyable handle. What a handler takes decides its kind: nothing, the new value, or the previous and the
/// new value. The first two kinds are also called when bound, unless `callImmediately` is false.
template <class T>
class IBindable {
public:
    using ValueType = T;

    /// No value at all: it must not be read or bound.
    IBindable() = default;
    explicit IBindable(std::shared_ptr<ValueSource<T>> source) : _source(std::move(source)) {}

    bool HasSource() const { return _source != nullptr; }
    const std::shared_ptr<ValueSource<T>>& Source() const { return _source; }

    T Value() const { return _source->Value(); }

    /// Calls the method until it is unbound or its object's lifetime ends.
    template <class Receiver, MemberFunction Method>
    void Bind(Receiver* receiver, Method method, bool callImmediately = true) const {
        Bind(receiver, receiver, method, callImmediately);
    }

    /// The same for a shorter scope than the object's.
    template <class Receiver, MemberFunction Method>
    void Bind(Scope scope, Receiver* receiver, Method method, bool callImmediately = true) const {
        Insert(KeyOf(receiver, method), std::move(scope), BoundMethod(receiver, method), callImmediately);
    }

    /// Calls `function` until `scope` ends.
    template <class Function>
        requires(!MemberFunction<Function> && !std::is_pointer_v<Function>)
    void Bind(Scope scope, Function function, bool callImmediately = true) const {
        Insert({}, std::move(scope), std::move(function), callImmediately);
    }

    template <class Receiver, MemberFunction Method>
    void Unbind(Receiver* receiver, Method method) const {
        _source->Unbind(KindOf<decltype(BoundMethod(receiver, method))>(), KeyOf(receiver, method));
    }

    /// A value computed from this one on every read. It passes on every notification, even if the result is equal.
    template <class Converter>
    auto ConvertTo(Converter converter) const {
        using Target = std::decay_t<std::invoke_result_t<Converter&, const T&>>;
        return IBindable<Target>(std::make_shared<BindableDecorator<Target, T>>(_source, std::move(converter)));
    }

    /// Succeeds with the first value that meets the predicate, inside the write that brings it. A handle without a
    /// value or an empty predicate throws `ArgumentNull`.
    Promise<T> WillBe(std::function<bool(const T&)> predicate, bool checkCurrentValue = true) const {
        if (!_source)
            throw ArgumentNull("bindable");
        const FirstMatch<T> match(std::move(predicate));
        if (checkCurrentValue)
            match(Value());
        Bind(match.Waiting(), match, false);
        return match.Result();
    }

    Promise<T> WillBeEqual(T wanted) const {
        return WillBe([wanted = std::move(wanted)](const T& value) { return Equality<T>::Same(value, wanted); });
    }

private:
    template <class Function>
    static constexpr HandlerKind KindOf() {
        if constexpr (std::is_invocable_v<Function&, const T&>)
            return HandlerKind::Value;
        else if constexpr (std::is_invocable_v<Function&, const T&, const T&>)
            return HandlerKind::Full;
        else
            return HandlerKind::Blind;
    }

    template <class Function>
    void Insert(HandlerKey key, Scope scope, Function function, bool callImmediately) const {
        if (scope.IsEnded())
            return;
        constexpr HandlerKind kind = KindOf<Function>();
        auto call = [function = std::move(function)](const T* previous, const T* current) mutable {
            if constexpr (kind == HandlerKind::Value)
                function(*current);
            else if constexpr (kind == HandlerKind::Full)
                function(*previous, *current);
            else
                function();
        };
        _source->Bind(kind, {{key, std::move(scope)}, std::move(call)}, callImmediately);
    }

    std::shared_ptr<ValueSource<T>> _source;
};

} // namespace Helmsa
