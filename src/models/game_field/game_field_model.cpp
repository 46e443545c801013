/*
 * Keeps the state of one level and decides when it is won. Items that enter the stash lower their
 * goal, and items taken back raise it again; a release empties slots without touching the goals
 * and then waits for the views to report that their animations have ended. When the last running
 * release ends with all goals met, AllGoalsCompleted is raised, once per set of goals. Between
 * levels ClearGameData ends the level's scope, by which late reports are recognised and dropped.
 * Queries that filter the items hand out copies.
 */
#include "models/game_field/game_field_model.h"

#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/camera/camera_service.h"
#include "core/ui/steps_synchronization.h"
#include "engine/camera/camera.h"
#include "engine/physics/physics.h"
#include "models/game_field/targets.h"
#include "models/items/special_items.h"
#include "plinthos/installer.h"

#include <fmt/format.h>

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Helmsa::IBindable;
using Helmsa::Mutable;

constexpr int GoalItemsPerCheer = 3;

/// Wraps `action` so that it runs on the `calls`-th call, counted over all copies, and on no other.
std::function<void()> AfterCalls(int calls, std::function<void()> action) {
    // The count sits behind a shared pointer because copies of the closure must share it. With
    // three calls it goes 2, 1, 0 and the action runs on the third; a fourth makes it -1 and does
    // nothing. An empty action is allowed.
    return [left = std::make_shared<int>(calls), action = std::move(action)] {
        if (--*left == 0 && action)
            action();
    };
}

// Readers watch the values through IBindable, while changes go through the mutable interface. The
// events raised here are inherited from IGameFieldModel.
class GameFieldModel final : public IGameFieldMutableModel {
public:
    GameFieldModel(Engine::World& world, IAudioService& audioService, ICameraModel& cameraModel,
                   ISpecialItemsModel& specialItemsModel)
        : _world(world), _audioService(audioService), _cameraModel(cameraModel), _specialItemsModel(specialItemsModel) {
    }

    // Whoever waits keeps the scope it was given, and can tell by it later that its level has
    // ended.
    Helmsa::Scope LevelScope() const override { return _level; }
    IBindable<std::optional<int>> CurrentLevel() const override { return _currentLevel; }
    IBindable<std::optional<float>> LeftTimeInSec() const override { return _leftTimeInSec; }
    IBindable<std::optional<float>> MaxTime() const override { return _maxTime; }
    IBindable<bool> IsPlaying() const override { return _isPlaying; }
    IBindable<bool> ItemsBlowing() const override { return _itemsBlowing; }
    IBindable<bool> TimeFrozen() const override { return _timeFrozen; }
    IBindable<bool> IsTimeStop() const override { return _isTimeStop; }
    IBindable<bool> TimeFrozenForTutorial() const override { return _timeFrozenForTutorial; }

    void SetCurrentLevel(int level) override { _currentLevel.SetValue(level); }
    void SetLeftTime(float seconds) override { _leftTimeInSec.SetValue(seconds); }
    void SetMaxTime(float seconds) override { _maxTime.SetValue(seconds); }
    void SetIsPlaying(bool isPlaying) override { _isPlaying.SetValue(isPlaying); }
    void SetItemsBlowing(bool isBlowing) override { _itemsBlowing.SetValue(isBlowing); }
    // One of three independent holds on the countdown. Clearing it leaves IsTimeStop and
    // TimeFrozenForTutorial as they are, so another hold stays in force.
    void SetTimeFrozen(bool isFrozen) override { _timeFrozen.SetValue(isFrozen); }
    void SetTimeState(bool isStop) override { _isTimeStop.SetValue(isStop); }
    void SetTimeFrozenForTutorial(bool frozen) override { _timeFrozenForTutorial.SetValue(frozen); }

    void ClearGameData() override {
        // The scope ends along with the reset of the release count below. A view that reports
        // later finds it ended, and so cannot push the count below zero or complete goals of the
        // next level.
        _level.End();
        _leftTimeInSec.SetValue(std::nullopt);
        _maxTime.SetValue(std::nullopt);
        _currentLevel.SetValue(std::nullopt);
        _itemSources.clear();
        _goals.clear();
        _goalItemsSinceCheer = 0;
        _runningReleases = 0;
        _stash = {};
        UpdateFillMark();
    }

    // The borders.

    IBindable<float> BottomBorder() const override { return _bottomBorder; }
    IBindable<float> TopBorder() const override { return _topBorder; }
    IBindable<float> RightBorder() const override { return _rightBorder; }
    IBindable<float> LeftBorder() const override { return _leftBorder; }

    BorderData Borders() const override {
        // Filled by position, so this order must match the fields of BorderData: bottom, top,
        // right, left.
        return {_bottomBorder.Value(), _topBorder.Value(), _rightBorder.Value(), _leftBorder.Value()};
    }

    // The borders are published one by one, so an observer of one may run while others still have
    // their old values.
    void SetBorder(const BorderData& borders) override {
        _bottomBorder.SetValue(borders.BottomBorder);
        _topBorder.SetValue(borders.TopBorder);
        _leftBorder.SetValue(borders.LeftBorder);
        _rightBorder.SetValue(borders.RightBorder);
    }

    // The goals.

    void SetGoal(const std::vector<ItemCount>& goal) override {
        _goals.clear();
        for (const auto& [id, count] : goal)
            _goals.push_back({id, Mutable<int>(count)});
        // Opens the latch again, so that the new set of goals can raise AllGoalsCompleted once.
        _goalsCompletionHandled = false;
    }

    std::vector<GoalItem> GoalItems() const override {
        std::vector<GoalItem> items;
        for (const Goal& goal : _goals)
            items.push_back({goal.Id, goal.Left});
        return items;
    }

    // A goal stays a goal after its count has reached zero. Its spare items are therefore not
    // leftovers, and still count towards the cheer.
    bool IsGoal(const std::string& id) const override { return std::ranges::count(_goals, id, &Goal::Id) > 0; }
    bool IsWinPending() const override { return _runningReleases > 0 && AreGoalsMet(); }

    // The stash.

    const Stash& ItemsInStash() const override { return _stash; }
    IBindable<int> StashItemsCount() const override { return _stashItemsCount; }
    bool ThreeSameItemsInStash() const override { return HasThreeAlike(_stash); }

    void AddItemToStash(int index, const std::string& item) override {
        // Checked before anything changes, so a refused item leaves goals and stash untouched. An
        // index out of range throws as well, from at().
        if (!_stash.at(index).empty())
            throw std::logic_error(fmt::format("Stash index {} is already set", index));
        ChangeGoal(item, -1);
        // The counter moves only for goal items and starts over at three, so the event comes on
        // the third, sixth and ninth. It is raised before the item is written to its slot.
        if (IsGoal(item) && ++_goalItemsSinceCheer == GoalItemsPerCheer) {
            _goalItemsSinceCheer = 0;
            GoalCollected();
        }
        _stash[index] = item;
        UpdateFillMark();
    }

    void RemoveItemFromStash(int index) override {
        if (_stash.at(index).empty())
            throw std::logic_error(fmt::format("Stash index {} is not set", index));
        // The exchange empties the slot and passes on the id it held in one step. The event comes
        // last, when goal, slot and fill mark already agree.
        ChangeGoal(std::exchange(_stash[index], {}), +1);
        UpdateFillMark();
        StashPopped(index);
    }

    void RemoveAllItemFromStash() override {
        // Goes through all slots, free ones included. The fill mark is published once after the
        // loop, so listeners of StashPopped still read the old one.
        for (int index = 0; index < StashSize; ++index) {
            ChangeGoal(std::exchange(_stash[index], {}), +1);
            StashPopped(index);
        }
        UpdateFillMark();
    }

    void SwapStash(int index1, int index2) override {
        // Goals do not change, since both items stay in the stash. The fill mark is not refreshed
        // here; OrderStash does that after its last swap.
        std::swap(_stash.at(index1), _stash.at(index2));
        StashSwapped(index1, index2);
    }

    void OrderStash() override {
        // The plan is requested once, before the first swap, and its pairs are applied in order,
        // each with its own StashSwapped.
        for (const auto [first, second] : PlanPacking(_stash))
            SwapStash(first, second);
        UpdateFillMark();
    }

    Helmsa::Promise<> ReleaseStash(int startIndex, int range) override {
        // Counted before StashReleased is raised, so listeners already see the release as running,
        // and one that reports back at once finds the count in place.
        ++_runningReleases;
        // Start 2 and range 3 clear slots 2, 3 and 4. Goals are not raised, unlike in
        // RemoveItemFromStash: released items stay counted.
        for (int index = startIndex; index < startIndex + range; ++index)
            _stash.at(index).clear();
        UpdateFillMark();

        // The views of a level that has ended may still report, and must not count in the next one.
        const Helmsa::ControllablePromise<> done;
        // Captures the scope of the level in which the release began. If that level has ended when
        // the last item reports, `done` is not completed here.
        const auto onAllEnded = [this, done, level = LevelScope()] {
            if (!level.IsEnded())
                EndRelease(done);
        };
        StashReleased(
            {startIndex, range, AfterCalls(range, onAllEnded), std::make_shared<StepsSynchronizationSource>(range)});
        return done;
    }

    // The items.

    const ItemSources& AllItemSources() const override { return _itemSources; }
    void AddItemSource(std::shared_ptr<ItemSource> itemSource) override {
        _itemSources.push_back(std::move(itemSource));
    }

    void RemoveItemSource(const ItemSource& itemSource) override {
        // Compares addresses, not ids, because many items on the field can share an id.
        std::erase_if(_itemSources, [&](const auto& item) { return item.get() == &itemSource; });
    }

    ItemSources GetItemSourcesById(const std::string& id) const override {
        // Does not filter by state, so callers that need live items must sort out the rest
        // themselves.
        return ItemsWhere([&](const ItemSource& item) { return item.Id == id; });
    }

    ItemSources GetLeftoverItems() const override {
        return ItemsWhere([this](const ItemSource& item) {
            return item.IsLive() && !IsGoal(item.Id) && !_specialItemsModel.Contains(item.Id);
        });
    }

    ItemSources GetHighestNonGoalItems(int count) const override {
        return ChooseHighestAlike(GetLeftoverItems(), count);
    }

    std::shared_ptr<ItemSource> GetItemOnTheTop() const override {
        const auto camera = _cameraModel.Camera().Value();
        if (!camera)
            return nullptr;
        const ItemSources items = GetLeftoverItems();
        // Casts a ray per item and stops at the first one seen. The order is that of creation, so
        // the result need not be the highest item.
        const auto seen = std::ranges::find_if(
            items, [&](const auto& item) { return IsSeenFrom(camera->GetNode().WorldPosition(), *item); });
        return seen == items.end() ? nullptr : *seen;
    }

    void SetItemsCollectable(bool value) override {
        // Affects only the items present now; sources added later keep their own value.
        for (const auto& item : _itemSources)
            item->IsCollectable = value;
    }

    void FreezeRotationAllActiveItems() override {
        for (const auto& item : ItemsWhere(&ItemSource::IsActive))
            item->RotationFrozen.SetValue(true);
    }

    void TriggerCollection(const std::string& itemId, int count, std::function<void()> onCollectionMoved) override {
        // The callback needs `count` landings. If 3 are asked for and only 2 are active, both are
        // collected but the callback does not run.
        const auto onMoved = AfterCalls(count, std::move(onCollectionMoved));
        const auto items = ItemsWhere([&](const ItemSource& item) { return item.Id == itemId && item.IsActive; });
        for (int i = 0; i < count && i < std::ssize(items); ++i)
            items[i]->CollectItem(onMoved);
    }

private:
    struct Goal {
        std::string Id;
        Mutable<int> Left;
    };

    void UpdateFillMark() { _stashItemsCount.SetValue(FillMark(_stash)); }

    void ChangeGoal(const std::string& id, int change) {
        // An id that is no goal changes nothing, so callers need not check first. The loop does
        // not stop at a match, so repeated ids all change.
        for (Goal& goal : _goals) {
            if (goal.Id == id)
                goal.Left.SetValue(goal.Left.Value() + change);
        }
    }

    bool AreGoalsMet() const {
        // Tests for below one because surplus items take a count under zero. An empty list counts
        // as met.
        return std::ranges::all_of(_goals, [](const Goal& goal) { return goal.Left.Value() < 1; });
    }

    void EndRelease(const Helmsa::ControllablePromise<>& done) {
        _audioService.PlayFX(AudioClipKeys::Merge);
        // Completes the promise before the count falls. If whoever awaits it starts another
        // release at once, the count stays above zero and the win waits for that one too.
        done.Success();
        // The exchange stands last, so the latch closes only when the event is really raised. With
        // two releases running and the goals met, the first end brings 2 to 1 and does nothing;
        // the second reaches 0 and wins.
        if (--_runningReleases == 0 && AreGoalsMet() && !std::exchange(_goalsCompletionHandled, true))
            AllGoalsCompleted();
    }

    /// A copy, since what is done to the items may add and remove sources.
    template <class Predicate>
    ItemSources ItemsWhere(Predicate predicate) const {
        ItemSources items = _itemSources;
        // std::invoke lets a predicate be a lambda or a pointer to member such as
        // &ItemSource::IsActive.
        std::erase_if(items, [&](const auto& item) { return !std::invoke(predicate, *item); });
        return items;
    }

    bool IsSeenFrom(glm::vec3 eye, const ItemSource& item) const {
        const glm::vec3 toItem = item.WorldPosition.Value() - eye;
        // The ray ends at the item's position, so bodies behind it do not matter. A nearer body
        // takes the hit and hides the item, and no hit at all counts as unseen.
        const auto hit = _world.Get<Engine::Physics>().Raycast({eye, glm::normalize(toItem)}, glm::length(toItem));
        return hit && &hit->Body->GetNode() == item.GameObject.Get();
    }

    Engine::World& _world;
    IAudioService& _audioService;
    ICameraModel& _cameraModel;
    ISpecialItemsModel& _specialItemsModel;

    Mutable<std::optional<int>> _currentLevel;
    Mutable<std::optional<float>> _leftTimeInSec;
    Mutable<std::optional<float>> _maxTime;
    Mutable<bool> _isPlaying;
    Mutable<bool> _itemsBlowing;
    Mutable<bool> _timeFrozen;
    Mutable<bool> _isTimeStop;
    Mutable<bool> _timeFrozenForTutorial;
    Mutable<float> _bottomBorder;
    Mutable<float> _topBorder;
    Mutable<float> _rightBorder;
    Mutable<float> _leftBorder;

    std::vector<Goal> _goals;
    bool _goalsCompletionHandled = false;
    int _goalItemsSinceCheer = 0;

    Stash _stash;
    Mutable<int> _stashItemsCount;
    int _runningReleases = 0;

    ItemSources _itemSources;
    // The source of LevelScope, ended by ClearGameData.
    Helmsa::Lifetime _level;
};

} // namespace

// Both interfaces are bound to this one class, since readers subscribe to events that are raised
// by calls on the mutable side.
void InstallGameFieldModel(Plinthos::Installer& installer) {
    installer.FastBind<GameFieldModel, IGameFieldModel, IGameFieldMutableModel>();
}

} // namespace Corvantis::Tessary
