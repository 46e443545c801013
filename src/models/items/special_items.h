// Special items are field objects that are no goal and do something of their own when tapped: boost items, the disco
// ball, and what the live events scatter over a level.
#pragma once

#include "helmsa/event.h"
#include "models/items/items_model.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>

namespace Corvantis::Tessary {

class IItem3dViewModel;

/// Runs when a tapped item has left the stash.
using ItemReleaseCallback = std::function<void(IItem3dViewModel&)>;

/// The special catalogue, and the tally of what was collected in the running level.
class ISpecialItemsModel : public IItemsModel {
public:
    /// The id and its new count; an empty id and 0 when the tally was emptied.
    Helmsa::Event<const std::string&, int> CollectedItemsUpdated;

    /// Start-up does not wait for this catalogue. Completes when its load has ended, well or badly.
    virtual Helmsa::Promise<> CatalogueLoaded() const = 0;
    /// In the order in which each id was first collected.
    virtual std::vector<ItemCount> GetCollectedSpecialItems() const = 0;
};

class ISpecialItemsService : public IItemsService {
public:
    /// The callback hears how many of the item were collected, whenever a level is won with any.
    virtual void UpdateSpecialItemWinCallback(const std::string& specialItem, std::function<void(int)> winCallback) = 0;
    /// Needs the field open. Only items created with `shouldCountOnLose` enter the tally. Without a position the item
    /// drops at a random point.
    virtual void CreateSpecialItem(const std::string& id, bool shouldCountOnLose,
                                   ItemReleaseCallback collectionCallback,
                                   std::optional<glm::vec3> explicitPosition) = 0;
    /// Empties the tally; after a win it goes to the win callbacks first.
    virtual void UtilizeCollectedItems(bool isWin) = 0;
    /// Each item collected from now on counts this many times.
    virtual void SetSpecialItemMultiplier(const std::string& itemId, int multiplier) = 0;
};

} // namespace Corvantis::Tessary
