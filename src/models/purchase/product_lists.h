// The lists of product ids that the purchase providers hand out, one for each paywall.
#pragma once

#include "helmsa/mutable.h"
#include "models/purchase/purchase.h"

#include <map>
#include <memory>
#include <utility>

namespace Corvantis::Tessary {

/// A list lives as long as somebody holds it: the provider keeps only weak references, so a list that nobody holds
/// costs nothing but its entry, which the next walk over the lists drops.
class HeldProductLists {
public:
    using List = Helmsa::StoredValue<ProductIds>;

    /// None when no list is held for the paywall.
    std::shared_ptr<List> Held(const std::string& paywallId) const {
        const auto found = _lists.find(paywallId);
        return found == _lists.end() ? nullptr : found->second.lock();
    }

    /// In the place of the paywall's list that is gone.
    std::shared_ptr<List> Add(const std::string& paywallId, ProductIds ids) {
        auto list = std::make_shared<List>(std::move(ids));
        _lists[paywallId] = list;
        return list;
    }

    /// The lists still held, by paywall, pinned for the walk, which may hand out lists of its own.
    std::vector<std::pair<std::string, std::shared_ptr<List>>> Live() {
        std::vector<std::pair<std::string, std::shared_ptr<List>>> live;
        for (auto entry = _lists.begin(); entry != _lists.end();) {
            if (auto list = entry->second.lock()) {
                live.emplace_back(entry->first, std::move(list));
                ++entry;
            } else {
                entry = _lists.erase(entry);
            }
        }
        return live;
    }

    /// Its listeners hear it even when it holds what it held before.
    static void Tell(List& list, ProductIds ids) { list.StoreAndNotify(std::move(ids)); }
    static Helmsa::IBindable<ProductIds> Handle(std::shared_ptr<List> list) {
        return Helmsa::IBindable<ProductIds>(std::move(list));
    }

private:
    std::map<std::string, std::weak_ptr<List>> _lists;
};

} // namespace Corvantis::Tessary
