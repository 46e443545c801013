// The state of the level being played: stash, goals, countdown, borders and the items on the field.
#pragma once

#include "core/assets/item.h"
#include "helmsa/promise.h"
#include "models/game_field/border_data.h"
#include "models/game_field/item_source.h"
#include "models/game_field/stash.h"

#include <optional>

namespace Corvantis::Tessary {

class StepsSynchronizationSource;

struct GoalItem {
    std::string Id;
    /// Falls as items enter the stash and rises as they are taken back. It may go below zero.
    Helmsa::IBindable<int> Count;
};

/// A run of slots that has just been emptied: a triple, or one special item.
struct StashRelease {
    int StartIndex = 0;
    int Range = 0;
    /// Each item of the run calls this once, when its animation has ended.
    std::function<void()> Callback;
    std::shared_ptr<StepsSynchronizationSource> Barrier;
};

class IGameFieldModel {
public:
    virtual ~IGameFieldModel() = default;

    Helmsa::Event<int, int> StashSwapped;
    Helmsa::Event<const StashRelease&> StashReleased;
    /// Once for each tap that made a triple, before it is released.
    Helmsa::Event<> TriplesMatched;
    /// The item of this slot goes back to the field. Emptying the stash raises it for free slots too.
    Helmsa::Event<int> StashPopped;
    /// Once a level, when no goal is left and the last release has ended.
    Helmsa::Event<> AllGoalsCompleted;
    Helmsa::Event<> StashLimitReached;
    /// On every third goal item that enters the stash.
    Helmsa::Event<> GoalCollected;
    Helmsa::Event<> ContinueAfterLose;
    Helmsa::Event<> Lose;

    /// Ends with the level. Whatever waits on the level's behalf takes this scope.
    virtual Helmsa::Scope LevelScope() const = 0;
    /// The shown number. Like the two times, it is none between levels.
    virtual Helmsa::IBindable<std::optional<int>> CurrentLevel() const = 0;
    virtual Helmsa::IBindable<std::optional<float>> LeftTimeInSec() const = 0;
    virtual Helmsa::IBindable<std::optional<float>> MaxTime() const = 0;
    virtual Helmsa::IBindable<bool> IsPlaying() const = 0;
    virtual Helmsa::IBindable<bool> ItemsBlowing() const = 0;

    /// The countdown is held by the Freeze boost, by the disco ball, by a tutorial.
    virtual Helmsa::IBindable<bool> TimeFrozen() const = 0;
    virtual Helmsa::IBindable<bool> IsTimeStop() const = 0;
    virtual Helmsa::IBindable<bool> TimeFrozenForTutorial() const = 0;

    virtual Helmsa::IBindable<float> BottomBorder() const = 0;
    virtual Helmsa::IBindable<float> TopBorder() const = 0;
    virtual Helmsa::IBindable<float> RightBorder() const = 0;
    virtual Helmsa::IBindable<float> LeftBorder() const = 0;
    virtual BorderData Borders() const = 0;

    virtual const Stash& ItemsInStash() const = 0;
    /// The stash's `FillMark`.
    virtual Helmsa::IBindable<int> StashItemsCount() const = 0;
    /// See `HasThreeAlike`: three free slots count too.
    virtual bool ThreeSameItemsInStash() const = 0;
    virtual std::vector<GoalItem> GoalItems() const = 0;
    virtual bool IsGoal(const std::string& id) const = 0;

    /// Every item that has a view, those in the stash included, in the order of their creation.
    virtual const ItemSources& AllItemSources() const = 0;
    virtual ItemSources GetItemSourcesById(const std::string& id) const = 0;
    /// The first item, neither goal nor special, that the camera sees unobstructed; or none.
    virtual std::shared_ptr<ItemSource> GetItemOnTheTop() const = 0;
    /// `count` live items of one kind, neither goal nor special, from the top of the heap; or none at all.
    virtual ItemSources GetHighestNonGoalItems(int count) const = 0;
    virtual void SetItemsCollectable(bool value) = 0;
};

class IGameFieldMutableModel : public IGameFieldModel {
public:
    /// Ends the level's scope and forgets its goals, times, items, stash and running releases, without a stash event.
    virtual void ClearGameData() = 0;
    virtual void SetGoal(const std::vector<ItemCount>& goal) = 0;
    virtual void SetCurrentLevel(int level) = 0;
    virtual void SetLeftTime(float seconds) = 0;
    virtual void SetMaxTime(float seconds) = 0;
    virtual void SetBorder(const BorderData& borderData) = 0;
    virtual void SetIsPlaying(bool isPlaying) = 0;
    virtual void SetItemsBlowing(bool isBlowing) = 0;
    virtual void SetTimeFrozen(bool isFrozen) = 0;
    virtual void SetTimeState(bool isStop) = 0;
    virtual void SetTimeFrozenForTutorial(bool frozenForTutorial) = 0;

    /// Throws when the slot is taken.
    virtual void AddItemToStash(int index, const std::string& item) = 0;
    /// Throws when the slot is free.
    virtual void RemoveItemFromStash(int index) = 0;
    virtual void RemoveAllItemFromStash() = 0;
    virtual void SwapStash(int index1, int index2) = 0;
    virtual void OrderStash() = 0;
    /// Empties the slots at once; completes when their items have finished their animation.
    virtual Helmsa::Promise<> ReleaseStash(int startIndex, int range) = 0;
    /// No goal is left, and only a running release stands between the player and the win.
    virtual bool IsWinPending() const = 0;

    virtual void AddItemSource(std::shared_ptr<ItemSource> itemSource) = 0;
    virtual void RemoveItemSource(const ItemSource& itemSource) = 0;
    /// The live items that are neither goal nor special.
    virtual ItemSources GetLeftoverItems() const = 0;
    /// Collects the first `count` active items of the id. The callback runs when that many have landed.
    virtual void TriggerCollection(const std::string& itemId, int count, std::function<void()> onCollectionMoved) = 0;
    virtual void FreezeRotationAllActiveItems() = 0;
};

} // namespace Corvantis::Tessary
