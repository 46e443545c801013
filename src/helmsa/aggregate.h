// A read-only value computed from several others.
#pragma once

#include "helmsa/bindable.h"

namespace Helmsa {

/// Caches nothing and filters nothing. A handler bound n times is called n times in a row, where it was first bound. It
/// listens to its sources only while it has a handler of its own, and they keep it alive for that long. A change calls
/// its full, then its value, then its blind handlers.
template <class T>
class BindableAggregator final : public ValueSource<T> {
public:
    using Listener = typename ValueSource<T>::Listener;

    explicit BindableAggregator(std::function<T()> compute) : _compute(std::move(compute)) {}

    template <class TSource>
    void AddSource(const IBindable<TSource>& bindable) {
        if (!bindable.HasSource() || !bindable.Source()->CanBeAggregated())
            throw std::logic_error("Bindable value should implement IBindableRaw to be aggregated!");
        _sources.push_back([source = bindable.Source()](HandlerKind kind, Scope scope, std::function<void()> call) {
            source->Bind(kind, {{{}, std::move(scope)}, [call](const TSource*, const TSource*) { call(); }}, false);
        });
    }

    T Value() const override { return _compute(); }
    bool CanBeAggregated() const override { return false; }

    void Bind(HandlerKind kind, Listener listener, bool callImmediately) override {
        const auto added = std::make_shared<Listener>(std::move(listener));
        (this->*ListOf(kind)).Add(added);
        if (!_previous)
            Subscribe();
        if (callImmediately && !HearsPrevious(kind)) {
            const T current = Value();
            added->call(nullptr, &current);
        }
    }

    void Unbind(HandlerKind kind, const HandlerKey& key) override { (this->*ListOf(kind)).Remove(key); }
    bool IsBound(HandlerKind kind, const HandlerKey& key) const override { return (this->*ListOf(kind)).Contains(key); }

private:
    static HandlerList BindableAggregator::* ListOf(HandlerKind kind) {
        if (kind == HandlerKind::Blind)
            return &BindableAggregator::_blind;
        return HearsPrevious(kind) ? &BindableAggregator::_full : &BindableAggregator::_value;
    }

    void Subscribe() {
        _previous = Value();
        const auto self = std::static_pointer_cast<BindableAggregator>(this->shared_from_this());
        for (const auto& listen : _sources) {
            listen(HandlerKind::RawValue, _subscription, [self] { self->Notify({&self->_value, &self->_blind}); });
            listen(HandlerKind::RawFull, _subscription, [self] { self->Notify({&self->_full}); });
        }
    }

    void UnsubscribeIfUnheard() {
        if (!_full.IsEmpty() || !_value.IsEmpty() || !_blind.IsEmpty())
            return;
        _previous.reset();
        _subscription.End(); // may free this aggregate
    }

    void Notify(std::initializer_list<const HandlerList*> lists) {
        const T previous = *_previous;
        for (const HandlerList* list : lists)
            list->ForEachByFirstOccurrence<Listener>([&](const auto& call) {
                const T current = Value();
                call(list == &_full ? &previous : nullptr, &current);
            });
        if (_previous)
            _previous = Value();
    }

    std::function<T()> _compute;
    std::vector<std::function<void(HandlerKind, Scope, std::function<void()>)>> _sources;
    std::optional<T> _previous; // present while subscribed
    Lifetime _subscription;
    HandlerList _full{[this] { UnsubscribeIfUnheard(); }};
    HandlerList _value{[this] { UnsubscribeIfUnheard(); }};
    HandlerList _blind{[this] { UnsubscribeIfUnheard(); }};
};

/// `Aggregate([](bool a, bool b) { return a || b; }, first, second)`. An aggregate cannot be a source of another.
template <class Aggregator, class... Sources>
auto Aggregate(Aggregator aggregator, const IBindable<Sources>&... sources) {
    using Result = std::decay_t<std::invoke_result_t<Aggregator&, Sources...>>;
    const auto aggregate = std::make_shared<BindableAggregator<Result>>([=] { return aggregator(sources.Value()...); });
    (aggregate->AddSource(sources), ...);
    return IBindable<Result>(aggregate);
}

/// The same over a list; the aggregator takes a vector of the values.
template <class Aggregator, class Source>
auto Aggregate(Aggregator aggregator, const std::vector<IBindable<Source>>& sources) {
    using Result = std::decay_t<std::invoke_result_t<Aggregator&, std::vector<Source>>>;
    const auto aggregate = std::make_shared<BindableAggregator<Result>>([=] {
        std::vector<Source> values;
        for (const auto& source : sources)
            values.push_back(source.Value());
        return aggregator(values);
    });
    for (const auto& source : sources)
        aggregate->AddSource(source);
    return IBindable<Result>(aggregate);
}

} // namespace Helmsa
