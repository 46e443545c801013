// Keeps the assets of the special items loaded for as long as some feature wants them.
#pragma once

#include "helmsa/event.h"
#include "helmsa/promise.h"

#include <string>
#include <vector>

namespace Corvantis::Tessary {

/// A feature's list of wanted items. One whose list never changes needs no class of its own.
class SpecialItemsProvider {
public:
    Helmsa::Event<const std::string&> OnSpecialItemAdded;
    Helmsa::Event<const std::string&> OnSpecialItemRemoved;

    /// Read once, at registration; later changes go through the events.
    std::vector<std::string> SpecialItemsToLoad;

    /// Gives up `from` for `to`, in that order. An empty id stands for no item.
    void Replace(const std::string& from, const std::string& to) {
        if (from == to)
            return;
        if (!from.empty())
            OnSpecialItemRemoved(from);
        if (!to.empty())
            OnSpecialItemAdded(to);
    }
};

class ISpecialItemsLoader {
public:
    virtual ~ISpecialItemsLoader() = default;

    /// Registering a provider again does nothing. Failed loads are logged, never reported to the provider.
    virtual void RegisterSpecialItemsProvider(SpecialItemsProvider& provider) = 0;
    /// In the order in which their loads ended. An unwanted item stays until the main screen releases its assets.
    virtual const std::vector<std::string>& GetLoadedItems() const = 0;
    /// Completes when the loads that are running now have ended, well or badly.
    virtual Helmsa::Promise<> AwaitItemsLoading() = 0;
};

} // namespace Corvantis::Tessary
