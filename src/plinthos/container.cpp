/*
 * Maps the address of a type's `TypeId` to its bindings and makes each instance at first request.
 * `Resolve` settles on one binding and `ResolveAll` takes them all, both through `InstanceOf`,
 * which keeps what `Provide` returns. Providing may construct a service whose parameters are
 * resolved here in turn, so calls nest. `_making` holds the types under construction, to detect
 * cycles and to describe the chain in errors.
 */
#include "plinthos/container.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Plinthos {
namespace {

void* InstanceOf(Container::Binding& binding) {
    if (!binding.Instance)
        binding.Instance = binding.Provide();
    return binding.Instance;
}

} // namespace

Container::Making::Making(Container& container, const TypeId& type) : _container(container) {
    // Must precede the push: when `Fail` throws here, the destructor does not run, so nothing
    // would pop the entry.
    if (std::ranges::count(container._making, &type) > 0)
        container.Fail("Dependency cycle at", type);
    container._making.push_back(&type);
}

Container::~Container() {
    // A service is added after its construction, hence after the dependencies made for it. Popping
    // from the back destroys it before them.
    while (!_owned.empty())
        _owned.pop_back();
}

Container::Binding& Container::Add(const TypeId& type, std::function<void*()> provide) {
    // Multimap references survive later insertions, so the caller can go on to set `Name` or
    // `OnlyInto`.
    return _bindings.emplace(&type, Binding{std::move(provide)})->second;
}

void Container::Reserve(const TypeId& type, const TypeId& consumer) {
    for (auto [entry, end] = _bindings.equal_range(&type); entry != end; ++entry)
        if (!entry->second.OnlyInto)
            entry->second.OnlyInto = &consumer;
}

void* Container::Resolve(const TypeId& type, const TypeId* consumer, std::string_view name) {
    // Bindings reserved for the consumer are tried first, then those open to everyone.
    for (const TypeId* audience : {consumer, static_cast<const TypeId*>(nullptr)}) {
        Binding* found = nullptr;
        for (auto [entry, end] = _bindings.equal_range(&type); entry != end; ++entry) {
            Binding& binding = entry->second;
            // The exchange yields the previous match, so a second one fails instead of winning
            // silently.
            if (binding.OnlyInto == audience && binding.Name == name && std::exchange(found, &binding))
                Fail("More than one binding for", type);
        }
        if (found)
            return InstanceOf(*found);
    }
    if (!name.empty())
        Fail(fmt::format("Nothing named \"{}\" is installed as", name), type);
    Fail("No binding for", type, _missingAdvice);
}

std::vector<void*> Container::ResolveAll(const TypeId& type) {
    std::vector<void*> services;
    // Names and reservations are ignored here.
    for (auto [entry, end] = _bindings.equal_range(&type); entry != end; ++entry)
        services.push_back(InstanceOf(entry->second));
    return services;
}

void Container::Fail(std::string_view problem, const TypeId& type, std::string_view advice) const {
    std::string chain;
    // With A and B under construction and C missing, the message reads "No binding for C (A -> B
    // -> C)."
    for (const TypeId* link : _making)
        chain += fmt::format("{} -> ", link->Name);
    if (!chain.empty())
        chain = fmt::format(" ({}{})", chain, type.Name);
    throw std::logic_error(fmt::format("{} {}{}.{}{}", problem, type.Name, chain, advice.empty() ? "" : " ", advice));
}

} // namespace Plinthos
