/*
 * Turns taps, boosts and the passing of time into changes on the shared field model. A tap goes
 * through TryCollectItem, which places the item, and then TryReleaseItems, which removes special
 * items and triples and reports a full stash. The stash and target functions make the choices, and
 * this class applies them. Strikes and timed boosts are handed to their own services, and the
 * countdown runs on the scheduler's fixed step.
 */
#include "models/game_field/game_field_service.h"

#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/view_management/screen_cover.h"
#include "engine/scene/scheduler.h"
#include "helmsa/logger.h"
#include "helmsa/promise_tool.h"
#include "models/game_field/game_field_model.h"
#include "models/game_field/item_strikes.h"
#include "models/game_field/targets.h"
#include "models/game_field/timed_boosts.h"
#include "models/items/special_items.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using Helmsa::Scope;

class GameFieldService final : public IGameFieldService, public IGameFieldBoostsHandler, public Helmsa::Owner {
public:
    GameFieldService(IGameFieldMutableModel& field, ISpecialItemsModel& specialItemsModel, IItemStrikes& strikes,
                     ITimedBoosts& timedBoosts, IAudioService& audioService, Plinthos::IViewManager& viewManager,
                     Engine::Scheduler& scheduler)
        : _field(field), _specialItemsModel(specialItemsModel), _strikes(strikes), _timedBoosts(timedBoosts),
          _audioService(audioService), _viewManager(viewManager) {
        scheduler.FixedStep.Add(this, &GameFieldService::CountDown);
    }

    std::shared_ptr<ItemSource> CreateItemSource(const std::string& itemId) override {
        auto source = std::make_shared<ItemSource>(itemId);
        _field.AddItemSource(source);
        return source;
    }

    void RemoveItemSource(const ItemSource& itemSource) override { _field.RemoveItemSource(itemSource); }

    std::optional<int> TryCollectItem(const std::string& itemId) override {
        const auto insertion = PlanInsertion(_field.ItemsInStash(), itemId);
        if (!insertion)
            return std::nullopt;
        // The swaps must run in the order given, from the top slot down, so that the free last
        // slot travels to the insertion point. For A A B and a new A, they put B in slot 3 and
        // leave slot 2 free.
        for (const auto [first, second] : insertion->Swaps)
            _field.SwapStash(first, second);
        _field.AddItemToStash(insertion->Slot, itemId);
        // Kept for a later undo. It names a slot, not an item, and packing does not update it.
        _lastStashedIndex = insertion->Slot;
        return insertion->Slot;
    }

    void TryReleaseItems() override { ReleaseItems(_field.LevelScope()); }
    void CollectItem(const std::string& itemId, int count) override { _field.TriggerCollection(itemId, count, {}); }
    void ClearStash() override { _field.RemoveAllItemFromStash(); }
    void SetPlaying(bool isPlaying) override { _field.SetIsPlaying(isPlaying); }
    void Continue() override { _field.ContinueAfterLose(); }

    void AddTime(float timeInSec, bool addMaxTime) override {
        const auto leftTime = _field.LeftTimeInSec().Value();
        if (!leftTime)
            return Helmsa::Logger::LogError("Can not add time. Current time is null!");
        _field.SetLeftTime(*leftTime + timeInSec);

        if (!addMaxTime)
            return;
        const auto maxTime = _field.MaxTime().Value();
        if (!maxTime)
            return Helmsa::Logger::LogError("Can not add max time. Current max time is null!");
        _field.SetMaxTime(*maxTime + timeInSec);
    }

    void DestroyNonGoalItems(int itemsCount) override {
        // Zero passes this check and is then raised to 3 by the max below, while 4 throws.
        if (itemsCount % TripleSize != 0)
            throw std::logic_error("Destroying items count is not dividable by 3!");
        _strikes.StrikeWithLightning(_field.GetHighestNonGoalItems(std::max(itemsCount, TripleSize)));
    }

    void DestroyNonGoalPairedItems(IItem3dViewModel& discoBall, int pairsCount) override {
        _strikes.DrawIntoDiscoBall(discoBall, ChooseTriples(_field.GetLeftoverItems(), pairsCount));
    }

    glm::vec3 GetHighestItemPosition() const override {
        std::optional<glm::vec3> highest;
        // The comparison starts at 0, so an item at or below that height is not picked. With no
        // candidate the result is (1, 1, 1).
        for (const auto& item : _field.AllItemSources()) {
            if (item->IsLive() && item->GameObject && item->GameObject->WorldPosition().y > (highest ? highest->y : 0))
                highest = item->GameObject->WorldPosition();
        }
        return highest.value_or(glm::vec3(1));
    }

    void BlowItems() override { _timedBoosts.Blow(); }
    void FreezeTime(float seconds) override { _timedBoosts.Freeze(seconds); }

    bool TryUndoCollection() override {
        // The stored index is not cleared by an undo. With A B C and index 2, the first undo takes
        // C; the second finds index 2 past the end and takes A from slot 0.
        const auto slot = ChooseUndoSlot(_field.ItemsInStash(), _lastStashedIndex);
        if (!slot)
            return false;
        _field.RemoveItemFromStash(*slot);
        _field.OrderStash();
        _audioService.PlayFX(AudioClipKeys::Eject);
        return true;
    }

    bool TryCollectThreeGoalItems() override {
        std::vector<ItemCount> goals;
        for (const GoalItem& goal : _field.GoalItems())
            goals.push_back({goal.Id, goal.Count.Value()});
        // With two items of a goal in the stash the target asks for one more, with none for three.
        // Without a target the method answers false before anything is triggered.
        const auto target = ChooseMagnetTarget(_field.ItemsInStash(), goals);
        if (!target)
            return false;
        _field.TriggerCollection(target->Id, target->Count, [this] { _audioService.PlayFX(AudioClipKeys::Collect3); });
        _audioService.PlayFX(AudioClipKeys::Magnet);
        return true;
    }

private:
    /// Without a special item in the stash nothing is awaited, so a full stash is judged within the tap.
    Promise<> ReleaseItems([[maybe_unused]] Scope level) {
        // Special items leave one at a time. Count and slots are read again on each turn because
        // the stash can change while a release is awaited.
        for (int slot = 0; slot < _field.StashItemsCount().Value(); ++slot) {
            if (_specialItemsModel.Contains(_field.ItemsInStash()[slot]))
                co_await _field.ReleaseStash(slot, 1);
        }
        // Triples are found only in adjacent slots. After a special item S leaves A A S A, the gap
        // would hide the triple until the stash is packed.
        _field.OrderStash();

        const std::vector<int> triples = FindTriples(_field.ItemsInStash());
        if (!triples.empty())
            _field.TriplesMatched();
        // Releases are started without waiting for one another. Packing has to stay outside the
        // loop: with starts 0 and 3, closing the first gap early would move the second triple to
        // slot 0.
        for (const int start : triples)
            _field.ReleaseStash(start, TripleSize);
        _field.OrderStash();

        if (triples.empty() && _field.StashItemsCount().Value() == StashSize)
            _field.StashLimitReached();
    }

    void CountDown(float seconds) {
        const auto leftTime = _field.LeftTimeInSec().Value();
        if (leftTime && IsClockRunning())
            _field.SetLeftTime(*leftTime - seconds);
    }

    /// Any popup or message above the HUD stops it too.
    bool IsClockRunning() const {
        // The flags are tested separately, so when one pause ends the clock stays stopped while
        // another still holds.
        return _field.IsPlaying().Value() && !_field.TimeFrozen().Value() && !_field.IsTimeStop().Value() &&
               !_field.TimeFrozenForTutorial().Value() && !IsScreenCovered(_viewManager);
    }

    IGameFieldMutableModel& _field;
    ISpecialItemsModel& _specialItemsModel;
    IItemStrikes& _strikes;
    ITimedBoosts& _timedBoosts;
    IAudioService& _audioService;
    Plinthos::IViewManager& _viewManager;
    int _lastStashedIndex = -1;
};

} // namespace

void InstallGameFieldService(Plinthos::Installer& installer) {
    // Both interfaces must reach the same object, since TryCollectItem on one writes the index
    // that TryUndoCollection on the other reads.
    installer.FastBind<GameFieldService, IGameFieldService, IGameFieldBoostsHandler>();
}

} // namespace Corvantis::Tessary
