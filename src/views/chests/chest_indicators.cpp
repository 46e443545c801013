// The two chests at the top of the glade.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/lobby_events.h"
#include "core/storage/storage_model.h"
#include "core/view_management/view_names.h"
#include "engine/ui/label.h"
#include "models/bonus_chest/bonus_chests.h"
#include "models/bonus_chest/open_chest_payload.h"
#include "models/lobby/lobby_step.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/reward_ids.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"
#include "views/chests/feature_progress_indicator.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

// Drives both chest indicators with one view model, which takes what differs from a constant
// description of each chest. The shared progress component runs the bar and, in its turn in the
// work queue, calls ShowRewardAnimation, UpdateSeenProgress and ActivateIfNeeded in that order.
// The counter runs on a value of its own, which starts at the progress last seen and rises as the
// flying icons land. Outside a flight that value follows the chest directly.
constexpr float DelayBeforeFlight = 0.1f;

// What sets one chest apart from the other. The view model keeps only a reference, so a
// description must outlive it, as the constants below do.
struct ChestLook {
    ChestType Type;
    const char* FirstShownKey;
    const char* InfoViewName;
    // A function and not a finished event, so that each tap builds a new one.
    AnalyticsEvent (*Pressed)();
    int Priority;
    const char* FlyingId;
    // Where the icons fly to. The counter ignores arrivals at other containers.
    ContainerType Anchor;
};

constexpr ChestLook StarChest{
    ChestType::Star,       "STAR_CHEST_FIRST_SHOWN", ViewNames::StarChestInfo,    Events::StarChestPressed,
    Priorities::StarChest, ProceduralIds::StarChest, ContainerType::StarChallenge};
constexpr ChestLook LevelChest{
    ChestType::Level,       "LEVEL_CHEST_FIRST_SHOWN", ViewNames::LevelChestInfo,    Events::LevelChestPressed,
    Priorities::LevelChest, ProceduralIds::LevelChest, ContainerType::LevelChallenge};

class BonusChestIndicatorViewModel : public Plinthos::ViewModel, public IFeatureProgressIndicatorViewModel {
public:
    int UpdatePriority() const override { return _look.Priority; }
    bool FirstDisplay() const override { return _isFirstDisplay; }
    Helmsa::IBindable<float> NewProgress() const override { return _chest.Progress(); }
    float PreviousProgress() const override { return _chest.LastSeenProgress(); }
    void UpdateSeenProgress() override { _chest.UpdateLastSeenProgress(); }

    /// What the counter reads: the progress last seen, and while the gain flies in, what of it has landed.
    Helmsa::IBindable<float> CountedProgress() const { return _counted; }

    /// "3/10", for a counter that shows that progress.
    std::string ProgressText(float progress) const {
        return fmt::format("{}/{}", StepsOf(progress), _chest.Interval().Value());
    }

    void OnClick() override {
        _analytics.FireEvent(_look.Pressed());
        OpenView(LayerNames::PopupLayer, _look.InfoViewName);
    }

    // Every star gained flies, but only one icon for any number of levels.
    Helmsa::Promise<> ShowRewardAnimation() override {
        // Both ends are fixed before the first wait, so the counter's steps keep one scale even if
        // the chest changes during the flight.
        const float from = PreviousProgress();
        const float to = NewProgress().Value();
        const int gained = StepsOf(to - from);
        // Without a whole step gained nothing flies, and the counter goes straight to the
        // progress. That includes progress that has gone back, where the difference is negative.
        if (gained <= 0) {
            _counted.SetValue(to);
            co_return;
        }
        // While this is set, the binding to the chest's progress leaves the counter alone. The
        // scope guard clears it however the coroutine ends, and reads the progress anew to make up
        // for changes missed meanwhile.
        _isFlying = true;
        const Helmsa::ScopeExit landed([this] {
            _isFlying = false;
            _counted.SetValue(NewProgress().Value());
        });
        const int units = _look.Type == ChestType::Star ? gained : 1;
        // Only the number of icons is capped. The reward passed on below still carries all the
        // units.
        const int items = std::min(units, MostFlyingItemsPerReward);
        int arrived = 0;
        // The handler refers to `arrived`, so its lifetime is declared after that local and ends
        // before it.
        Helmsa::Lifetime flight;
        _flyOuts.RewardReachTarget.Add(flight, [this, from, to, items, &arrived](ContainerType container) {
            if (container != _look.Anchor)
                return;
            // The cap keeps further arrivals at the anchor from pushing the counter past `to`.
            arrived = std::min(arrived + 1, items);
            // Shared out by icons and not by units, so the last icon brings the counter to `to`
            // even when the icons are capped. From 0.2 to 0.5 with 3 icons, the landings show 0.3,
            // 0.4 and 0.5.
            _counted.SetValue(from + (to - from) * static_cast<float>(arrived) / static_cast<float>(items));
        });
        co_await Delay(DelayBeforeFlight);
        const Reward flying{_look.FlyingId, static_cast<float>(units)};
        co_await _flyOuts.ScheduleAndPlayAnimation({.Rewards = {flying}, .Container = _look.Anchor});
    }

    Helmsa::Promise<> ActivateIfNeeded() override {
        if (!_chest.CanCollect())
            co_return;
        // Captures the chest and not this view model, so the callback does not depend on how long
        // the view model lives.
        const auto open = [&chest = _chest] { return chest.CollectChest(); };
        co_await ViewManager().OpenAndWaitOrLog(LayerNames::PopupLayer, ViewNames::OpenChestPopup,
                                                "Chest view was not opened or was closed right after opening.",
                                                std::make_shared<OpenChestPayload>(_look.Type, open));
        // The popup leaves its rewards in the air.
        co_await Landed(_flyOuts);
    }

protected:
    BonusChestIndicatorViewModel(const ChestLook& look, IBonusChest& chest, IStorageModel& storage,
                                 IAnalyticsService& analytics, IProceduralAnimationService& flyOuts)
        : _look(look), _chest(chest), _analytics(analytics), _flyOuts(flyOuts),
          _isFirstDisplay(IsFirstTime(storage, look.FirstShownKey)), _counted(chest.LastSeenProgress()) {
        // Outside a flight the counter keeps up with the chest, as when a collection sets it back.
        chest.Progress().Bind(
            this,
            [this](float progress) {
                if (!_isFlying)
                    _counted.SetValue(progress);
            },
            false);
    }

private:
    int StepsOf(float progress) const {
        // Rounds to the nearest step, since a fraction times the interval can miss a whole number
        // slightly: 2.9999 counts as 3, where a plain cast would give 2.
        return static_cast<int>(std::nearbyint(progress * static_cast<float>(_chest.Interval().Value())));
    }

    const ChestLook& _look;
    IBonusChest& _chest;
    IAnalyticsService& _analytics;
    IProceduralAnimationService& _flyOuts;
    bool _isFirstDisplay;
    Helmsa::Mutable<float> _counted;
    bool _isFlying = false;
};

// Gives each chest a view model type of its own. The description is a template argument, which
// leaves only services for the constructor to take.
template <class Service, const ChestLook& Look>
class ChestIndicatorViewModel final : public BonusChestIndicatorViewModel {
public:
    ChestIndicatorViewModel(Service& chest, IStorageModel& storage, IAnalyticsService& analytics,
                            IProceduralAnimationService& flyOuts)
        : BonusChestIndicatorViewModel(Look, chest, storage, analytics, flyOuts) {}
};

using StarChestIndicatorViewModel = ChestIndicatorViewModel<IStarChestService, StarChest>;
using LevelChestIndicatorViewModel = ChestIndicatorViewModel<ILevelChestService, LevelChest>;

class ChestIndicatorView : public Plinthos::ViewBehaviour<BonusChestIndicatorViewModel> {
    void OnViewModelSet() override {
        _indicator->Follow(Bound(), Model());
        // No text is set separately here, so the first one relies on the binding to deliver the
        // current value.
        SmartBind(Model().CountedProgress(),
                  [this](float progress) { _count->SetText(Model().ProgressText(progress)); });
    }

    Engine::Ref<FeatureProgressIndicator> _indicator{this, "indicator"};
    Engine::Ref<Engine::Label> _count{this, "bar"};
};

// Empty on purpose: each chest needs a distinct view type to be installed with its own view model.
class StarChestIndicatorView final : public ChestIndicatorView {};
class LevelChestIndicatorView final : public ChestIndicatorView {};

} // namespace

void InstallChestIndicators(Plinthos::Installer& installer) {
    // The view is written against the shared base, so the concrete view model has to be named
    // here.
    installer.InstallView<StarChestIndicatorView, StarChestIndicatorViewModel>();
    installer.InstallView<LevelChestIndicatorView, LevelChestIndicatorViewModel>();
}

} // namespace Corvantis::Tessary
