// Lists of shared records with an `Id`, as state files keep them. Entries are shared so that their owners change them
// in place.
#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Corvantis::Tessary {

/// The first entry with that id, or null.
template <class TEntry>
std::shared_ptr<TEntry> FindEntry(const std::vector<std::shared_ptr<TEntry>>& entries, std::string_view id) {
    const auto found = std::ranges::find_if(entries, [&](const auto& entry) { return entry && entry->Id == id; });
    return found == entries.end() ? nullptr : *found;
}

/// The first entry with the id of `fresh`, which is appended when there is none.
template <class TEntry>
std::shared_ptr<TEntry> FindOrAddEntry(std::vector<std::shared_ptr<TEntry>>& entries,
                                       std::type_identity_t<TEntry> fresh) {
    if (auto entry = FindEntry(entries, fresh.Id))
        return entry;
    return entries.emplace_back(std::make_shared<TEntry>(std::move(fresh)));
}

template <class TEntry>
void RemoveEntry(std::vector<std::shared_ptr<TEntry>>& entries, std::string_view id) {
    std::erase(entries, FindEntry(entries, id));
}

} // namespace Corvantis::Tessary
