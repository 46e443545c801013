// The portal: a map of arches, repaired with the items that the player collects in levels.
#pragma once

#include "core/assets/item.h"
#include "helmsa/mutable.h"
#include "helmsa/promise.h"

#include <functional>
#include <vector>

namespace Corvantis::Tessary {

class IPortalService {
public:
    virtual ~IPortalService() = default;

    virtual Helmsa::Promise<> Initialize() = 0;
    /// Reports the arches done and their total.
    virtual Helmsa::Promise<> LoadAssets(std::function<void(int, int)> progress) = 0;
    /// Whether the main screen should show the arch that has become available.
    virtual void SetShowAvailableArch(bool needShow) = 0;
    /// Levels up to this one get no portal items.
    static constexpr int PortalItemsStartLevel = 2;
    virtual bool IsAllPortalsFinished() const = 0;
    /// The field item of the current arch's resource; empty without one.
    virtual std::string GetSpecialItemId() const = 0;
    /// A count of 0 when the level gets none.
    virtual ItemCount GetSpecialItemsToCreate(int levelNumber) = 0;
    /// Takes the whole tally of a won level and keeps its own items.
    virtual void SetCollectedItems(const std::vector<ItemCount>& items) = 0;
};

class IPortalResourcesModel {
public:
    virtual ~IPortalResourcesModel() = default;

    /// Whether the special item is one of the portal's resources.
    virtual bool HasItem(const std::string& id) const = 0;
    virtual bool TryAdd(const std::string& id, int value) = 0;
    virtual Helmsa::IBindable<int> GetResource(const std::string& id) = 0;
};

} // namespace Corvantis::Tessary
