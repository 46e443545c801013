// The rules of the field: collecting, releasing, the countdown, and what the boosts do.
#pragma once

#include "models/game_field/item_source.h"

#include <optional>

namespace Corvantis::Tessary {

class IItem3dViewModel;

class IGameFieldService {
public:
    virtual ~IGameFieldService() = default;

    /// An item's view model takes a source when it is made and gives it back when it is destroyed.
    virtual std::shared_ptr<ItemSource> CreateItemSource(const std::string& itemId) = 0;
    virtual void RemoveItemSource(const ItemSource& itemSource) = 0;

    /// The slot that the item took, or none when the stash is full. Follow a success with `TryReleaseItems`.
    virtual std::optional<int> TryCollectItem(const std::string& itemId) = 0;
    /// Releases special items, then triples, and reports a stash that stays full.
    virtual void TryReleaseItems() = 0;
    /// Has so many items of the id collect themselves.
    virtual void CollectItem(const std::string& itemId, int count) = 0;
    /// Sends every stashed item back to the field.
    virtual void ClearStash() = 0;

    virtual void SetPlaying(bool isPlaying) = 0;
    /// Announces that a lost level goes on.
    virtual void Continue() = 0;
    virtual void AddTime(float timeInSec, bool addMaxTime) = 0;

    /// The lightning. It strikes only when one kind has that many items; a count that is no multiple of 3 throws.
    virtual void DestroyNonGoalItems(int itemsCount) = 0;
    /// The disco ball: draws in up to `pairsCount` triples, with the countdown and the input held meanwhile.
    virtual void DestroyNonGoalPairedItems(IItem3dViewModel& discoBall, int pairsCount) = 0;
    virtual glm::vec3 GetHighestItemPosition() const = 0;
};

/// The four boosts of the HUD. One that answers false has done nothing and should not be spent.
class IGameFieldBoostsHandler {
public:
    virtual ~IGameFieldBoostsHandler() = default;

    virtual void BlowItems() = 0;
    virtual void FreezeTime(float seconds) = 0;
    virtual bool TryUndoCollection() = 0;
    virtual bool TryCollectThreeGoalItems() = 0;
};

} // namespace Corvantis::Tessary
