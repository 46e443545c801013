// The portal: a map of arches, repaired with the items that the player collects in levels.
#pragma once

#include "core/assets/item.h"
#include "helmsa/mutable.h"
#include "helmsa/promise.h"

#include <functional>
#include <vector>

namespace Corvantis::Tessary {

class PortalArchLevel;
struct PortalResourcesConfig;

class IPortalService {
public:
    virtual ~IPortalService() = default;

    /// Levels below this one get no portal items.
    static constexpr int PortalItemsStartLevel = 2;

    /// Reads the configuration. Without a usable one the game goes on with no arches.
    virtual Helmsa::Promise<> Initialize() = 0;
    /// Builds the arches. Reports the downloads done and their total.
    virtual Helmsa::Promise<> LoadAssets(std::function<void(int, int)> progress) = 0;

    /// In the order of the map. The list is fixed once `LoadAssets` has ended.
    virtual const std::vector<std::unique_ptr<PortalArchLevel>>& PortalArchLevels() const = 0;
    /// Null only when there is no arch.
    virtual PortalArchLevel* CurrentArch() const = 0;
    virtual void SetCurrentArch(PortalArchLevel& arch) = 0;
    /// The arch that the map shows first: the first open one when that is asked for, otherwise the current one.
    virtual PortalArchLevel* GetAvailableArch() const = 0;
    virtual void SetShowAvailableArch(bool needShow) = 0;
    virtual bool IsAllPortalsFinished() const = 0;
    /// Opens the current arch's screen.
    virtual Helmsa::Promise<> OpenPortal() = 0;

    /// The field item of the current arch's resource; empty without one.
    virtual std::string GetSpecialItemId() const = 0;
    /// A count of 0 when the level gets none.
    virtual ItemCount GetSpecialItemsToCreate(int levelNumber) = 0;
    /// Takes the whole tally of a won level and keeps its own items, for the main screen to fly out. It grants nothing.
    virtual void SetCollectedItems(const std::vector<ItemCount>& items) = 0;
    virtual const std::vector<ItemCount>& CollectedItems() const = 0;
};

/// What arches are repaired with. Every change of a count is stored at once, under the resource's id.
class IPortalResourcesModel {
public:
    virtual ~IPortalResourcesModel() = default;

    virtual void Init(const PortalResourcesConfig& config) = 0;
    /// Whether the special item is one of the portal's resources.
    virtual bool HasItem(const std::string& id) const = 0;
    /// An unknown id becomes a resource with a count of 0.
    virtual Helmsa::IBindable<int> GetResource(const std::string& id) = 0;
    /// The special item that stands for the resource in levels; empty when it is not configured.
    virtual std::string GetItemId(const std::string& id) const = 0;
    virtual bool TryAdd(const std::string& id, int value) = 0;
    virtual bool TrySpend(const std::string& id, int value) = 0;
    virtual void SetResource(const std::string& id, int value) = 0;
};

} // namespace Corvantis::Tessary
