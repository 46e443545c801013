// What stands behind an IBindable: a stored, mapped or aggregated value.
#pragma once

#include "helmsa/detail/handler_list.h"

#include <stdexcept>

namespace Helmsa {

/// In the order in which a Mutable calls them. The raw kinds are how aggregates listen: they run just before their
/// plain twins.
enum class HandlerKind { Blind, RawFull, Full, RawValue, Value };

constexpr bool HearsPrevious(HandlerKind kind) {
    return kind == HandlerKind::Full || kind == HandlerKind::RawFull;
}

template <class T>
class ValueSource : public std::enable_shared_from_this<ValueSource<T>> {
public:
    /// Called with (previous, current); what a kind does not hear is null.
    using Listener = Handler<const T*, const T*>;

    virtual ~ValueSource() = default;
    virtual T Value() const = 0;
    virtual void Bind(HandlerKind kind, Listener listener, bool callImmediately) = 0;
    virtual void Unbind(HandlerKind kind, const HandlerKey& key) = 0;
    virtual bool IsBound(HandlerKind kind, const HandlerKey& key) const = 0;
    virtual bool CanBeAggregated() const { return true; }
};

/// Keeps no value and no handlers: each one is bound on the source, behind the converter.
template <class T, class TSource>
class BindableDecorator final : public ValueSource<T> {
public:
    using Converter = std::function<T(const TSource&)>;

    BindableDecorator(std::shared_ptr<ValueSource<TSource>> source, Converter converter)
        : _source(std::move(source)), _converter(std::make_shared<Converter>(std::move(converter))) {}

    T Value() const override { return (*_converter)(_source->Value()); }

    void Bind(HandlerKind kind, typename ValueSource<T>::Listener listener, bool callImmediately) override {
        if (kind != HandlerKind::Blind && IsBound(kind, listener.key))
            throw std::invalid_argument("The handler is already bound to this mapped value.");
        auto forward = [call = std::move(listener.call), convert = _converter](const TSource* from, const TSource* to) {
            if (from) {
                const T previous = (*convert)(*from);
                const T current = (*convert)(*to);
                call(&previous, &current);
            } else if (to) {
                const T current = (*convert)(*to);
                call(nullptr, &current);
            } else {
                call(nullptr, nullptr);
            }
        };
        _source->Bind(Plain(kind), {{Routed(kind, listener.key), listener.scope}, std::move(forward)}, callImmediately);
    }

    void Unbind(HandlerKind kind, const HandlerKey& key) override { _source->Unbind(Plain(kind), Routed(kind, key)); }

    bool IsBound(HandlerKind kind, const HandlerKey& key) const override {
        return _source->IsBound(Plain(kind), Routed(kind, key));
    }

private:
    static HandlerKind Plain(HandlerKind kind) {
        if (kind == HandlerKind::Blind)
            return kind;
        return HearsPrevious(kind) ? HandlerKind::Full : HandlerKind::Value;
    }

    // Bound handlers keep the converter alive, so its address stays unique for as long as it matters.
    HandlerKey Routed(HandlerKind kind, HandlerKey key) const {
        if (kind != HandlerKind::Blind)
            key.route += reinterpret_cast<std::uintptr_t>(_converter.get());
        return key;
    }

    std::shared_ptr<ValueSource<TSource>> _source;
    std::shared_ptr<const Converter> _converter;
};

} // namespace Helmsa
