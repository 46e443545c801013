// The round buttons of the gem and coins challenges on the main screen, and the popups that they open.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/challenge_events.h"
#include "core/storage/storage_model.h"
#include "core/view_management/view_names.h"
#include "kestrow/timer_labels.h"
#include "models/bonus_chest/open_chest_payload.h"
#include "models/collectables/collectables_challenge.h"
#include "models/lobby/first_look.h"
#include "models/lobby/lobby_step.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/reward_ids.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"
#include "views/chests/feature_progress_indicator.h"

#include <fmt/format.h>

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using Shared::Kestrow::ProgressBar;
using Shared::Kestrow::TimerLabel;

// Both challenges run on the same code, and a constant table for each supplies the keys, names,
// priority and anchor that differ. The indicator's view model turns the challenge's counts into a
// share from 0 to 1 for the bar, flies in what was gained since the player last looked, and opens
// the chest once a level can be completed. The chest gets a function and not the rewards, so the
// level is completed by the tap in the chest popup. A tap on the indicator opens the info popup,
// which reads the same challenge through a smaller view model.
constexpr float DelayBeforeFlight = 0.1f;

// The tables below fill these fields by position, and several share a type, so two swapped strings
// would still compile. Change the order here and in both tables together.
struct ChallengeLook {
    const char* FirstShownKey;
    const char* FirstLookTutorial;
    const char* InfoViewName;
    AnalyticsEvent (*Pressed)();
    int Priority;
    const char* FlyingId;
    ContainerType Anchor;
    const char* FirstLookMessage;
};

constexpr ChallengeLook Gem{"GEM_CHALLENGE_FIRST_SHOWN", GemChallengeFirstLook,     "GemChallengeInfo",
                            Events::GemChallengePressed, Priorities::GemChallenge,  ProceduralIds::GemChest,
                            ContainerType::GemChallenge, "FIRST_LOOK_GEM_CHALLENGE"};
constexpr ChallengeLook Coins{"COINS_CHALLENGE_FIRST_SHOWN", CoinsChallengeFirstLook,     "CoinsChallengeInfo",
                              Events::CoinsChallengePressed, Priorities::CoinsChallenge,  ProceduralIds::CoinChest,
                              ContainerType::CoinChallenge,  "FIRST_LOOK_COINS_CHALLENGE"};

class CollectablesViewModel : public Plinthos::ViewModel {
public:
    ICollectablesChallenge& Challenge() const { return _challenge; }

protected:
    explicit CollectablesViewModel(ICollectablesChallenge& challenge) : _challenge(challenge) {}

private:
    ICollectablesChallenge& _challenge;
};

// The table is a template argument, so each challenge gets a view model type of its own, and
// Service tells the two constructors apart by the challenge they ask for.
template <class Service, const ChallengeLook& Look>
class IndicatorViewModel final : public CollectablesViewModel, public IFeatureProgressIndicatorViewModel {
public:
    IndicatorViewModel(Service& challenge, IStorageModel& storage, IProceduralAnimationService& flyOuts,
                       IAnalyticsService& analytics, IWorkPriorityQueue& queue, ITutorialsService& tutorials,
                       IFirstLook& firstLook)
        : CollectablesViewModel(challenge), _storage(storage), _flyOuts(flyOuts), _analytics(analytics), _queue(queue),
          _tutorials(tutorials), _firstLook(firstLook) {}

    int UpdatePriority() const override { return Look.Priority; }
    bool FirstDisplay() const override { return _isFirstDisplay; }
    Helmsa::IBindable<float> NewProgress() const override { return _newProgress; }
    // Where the bar stood when the player last saw it. It is measured against today's requirement,
    // so both ends of the bar's movement use one scale.
    float PreviousProgress() const override { return ShareOf(Challenge().LastSeenProgress().Value()); }
    void UpdateSeenProgress() override { Challenge().UpdateLastSeenProgress(); }

    void OnClick() override {
        // A completed challenge ignores the tap, and no press is reported for it.
        if (Challenge().Completed().Value())
            return;
        _analytics.FireEvent(Look.Pressed());
        // Asked before the popup opens, so the answer describes the moment of the tap.
        const bool isFirstLook = _tutorials.IsCanStartTutorial(Look.FirstLookTutorial);
        const Promise<> info = ViewManager().OpenAndWait(LayerNames::PopupLayer, Look.InfoViewName);
        // The tutorial's turn ends with this tap, and what comes next must not cover the popup.
        if (isFirstLook)
            _queue.AddAction([info] { return info; }, Priorities::Default);
    }

    Promise<> ShowRewardAnimation() override {
        // With 12 now and 9 last seen, one reward with a count of 3 flies to the indicator. The
        // number is fixed before the delay, so marking the progress as seen meanwhile does not
        // change it. Zero or less, as when the count has gone back, flies nothing.
        const int gained = Challenge().CurrentProgress().Value() - Challenge().LastSeenProgress().Value();
        if (!Challenge().IsAvailable().Value() || gained <= 0)
            co_return;
        co_await Delay(DelayBeforeFlight);
        const Reward flying{Look.FlyingId, static_cast<float>(gained)};
        co_await _flyOuts.ScheduleAndPlayAnimation({.Rewards = {flying}, .Container = Look.Anchor});
    }

    Promise<> ActivateIfNeeded() override {
        if (!Challenge().CanCompleteLevel().Value())
            co_return;
        // An empty request ends when everything before it has landed.
        co_await _flyOuts.ScheduleAndPlayAnimation({});
        // Run by the chest popup on its first tap, not here. When the level cannot be completed
        // after all, the empty list makes that popup close itself. It captures the challenge and
        // not this view model, so the payload does not depend on the view model's life.
        const auto open = [&challenge = Challenge()] {
            return challenge.TryCompleteLevel().value_or(std::vector<Reward>());
        };
        co_await ViewManager().OpenAndWait(LayerNames::PopupLayer, ViewNames::OpenChestPopup,
                                           std::make_shared<OpenChestPayload>(ChestType::Challenge, open));
    }

private:
    void Initialize() override {
        Challenge().CurrentProgress().Bind(this, &IndicatorViewModel::UpdateProgress);
        // The share depends on both numbers, so a new requirement moves the bar even when the
        // progress stays the same.
        Challenge().RequiredProgress().Bind(this, &IndicatorViewModel::UpdateProgress);
        Challenge().IsAvailable().Bind(this, &IndicatorViewModel::OnAvailabilityChanged);
    }

    void OnAvailabilityChanged(bool isAvailable) {
        // Runs for both directions, before the early return, because the share also depends on
        // whether the challenge is collecting, which has no binding of its own here.
        UpdateProgress();
        if (!isAvailable)
            return;
        // Set once and not cleared again, so it holds for the rest of this view model's life.
        if (IsFirstTime(_storage, Look.FirstShownKey))
            _isFirstDisplay = true;
        _firstLook.Queue(this, {Look.FirstLookTutorial, Look.Anchor, Look.FirstLookMessage});
    }

    void UpdateProgress() { _newProgress.SetValue(ShareOf(Challenge().CurrentProgress().Value())); }

    float ShareOf(int progress) const {
        const int required = Challenge().RequiredProgress().Value();
        // With 5 of 20 the share is 0.25. At 20 of 20, or when nothing is being collected, the bar
        // is full. A requirement of 0 with no progress also gives 1, since 0 < 0 is false, and the
        // division is not reached.
        const bool isFilling = Challenge().IsCollecting() && progress < required;
        return isFilling ? static_cast<float>(progress) / static_cast<float>(required) : 1;
    }

    IStorageModel& _storage;
    IProceduralAnimationService& _flyOuts;
    IAnalyticsService& _analytics;
    IWorkPriorityQueue& _queue;
    ITutorialsService& _tutorials;
    IFirstLook& _firstLook;
    Helmsa::Mutable<float> _newProgress;
    bool _isFirstDisplay = false;
};

template <class ViewModel>
class CollectablesChallengeIndicatorView : public Plinthos::ViewBehaviour<ViewModel> {
    void OnViewModelSet() override {
        // Members of the base need "this->" throughout this class, because the base depends on the
        // template parameter and plain names are not looked up in it.
        const ICollectablesChallenge& challenge = this->Model().Challenge();
        _indicator->Follow(this->Bound(), this->Model());
        this->SmartBind(challenge.IsAvailable(), [this](bool isShown) { this->GetNode().SetActive(isShown); });
        this->SmartBind(challenge.Completed(), [this](bool isCompleted) { _done->SetActive(isCompleted); });
        // No end time is passed on as 0. This is a binding, so a new end reaches the label while
        // the indicator is on screen.
        this->SmartBind(challenge.EndTimestampUtc(),
                        [this](std::optional<Ticks> end) { _endTimer->SetTimerTimestamp(end.value_or(0)); });
        this->SmartBind(_indicator->Shown(), &CollectablesChallengeIndicatorView::ShowCount);
    }

    /// What the bar shows, in the challenge's own steps.
    void ShowCount(float progress) {
        const int required = this->Model().Challenge().RequiredProgress().Value();
        // Turns the share back into steps. 7 of 20 comes back as a float that may lie just under
        // 7, and a plain cast would then show 6. While the bar moves, a share of 0.33 gives 6.6
        // and shows 7.
        const int steps = static_cast<int>(std::nearbyint(progress * static_cast<float>(required)));
        _count->SetText(fmt::format("{}/{}", steps, required));
    }

    Engine::Ref<FeatureProgressIndicator> _indicator{this, "indicator"};
    Engine::Ref<Engine::Label> _count{this, "bar"};
    Engine::Ref<TimerLabel> _endTimer{this, "caption"};
    Engine::Ref<Engine::Node> _done{this, "done"};
};

class GemChallengeIndicatorView final
    : public CollectablesChallengeIndicatorView<IndicatorViewModel<IGemChallengeService, Gem>> {};
class CoinsChallengeIndicatorView final
    : public CollectablesChallengeIndicatorView<IndicatorViewModel<ICoinsChallengeService, Coins>> {};

// Exists to ask for one particular service; the view sees it through the base class and does not
// know which challenge it shows.
template <class Service>
class InfoViewModel final : public CollectablesViewModel {
public:
    explicit InfoViewModel(Service& challenge) : CollectablesViewModel(challenge) {}
};

class CollectablesChallengeInfoView : public Plinthos::ViewBehaviour<CollectablesViewModel> {
    void OnViewModelSet() override {
        SmartBind(_close->Clicked, &Plinthos::ViewModel::Close);
        SmartBind(_continue->Clicked, &Plinthos::ViewModel::Close);
        SmartBind(Model().Challenge().CurrentProgress(), &CollectablesChallengeInfoView::UpdateProgress);
        SmartBind(Model().Challenge().RequiredProgress(), &CollectablesChallengeInfoView::UpdateProgress);
        // Read once, unlike on the indicator: an end time that changes while the popup is open is
        // not picked up.
        _endTimer->SetTimerTimestamp(Model().Challenge().EndTimestampUtc().Value().value_or(0));
    }

    void UpdateProgress() {
        const int progress = Model().Challenge().CurrentProgress().Value();
        const int required = Model().Challenge().RequiredProgress().Value();
        // The lower limit of 1 avoids dividing by zero: a requirement of 0 with no progress gives
        // an empty bar, with "0/0" as its text.
        _bar->SetValue(static_cast<float>(progress) / static_cast<float>(std::max(required, 1)));
        _progress->SetText(fmt::format("{}/{}", progress, required));
    }

    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Button> _continue{this, "continue"};
    Engine::Ref<ProgressBar> _bar{this, "bar"};
    // Same key as _bar but another type: the label and the bar are both looked up under "bar".
    Engine::Ref<Engine::Label> _progress{this, "bar"};
    Engine::Ref<TimerLabel> _endTimer{this, "time"};
};

// Empty, but separate types, so that each can be installed under its own name with its own view
// model.
class GemChallengeInfoView final : public CollectablesChallengeInfoView {};
class CoinsChallengeInfoView final : public CollectablesChallengeInfoView {};

} // namespace

void InstallCollectablesViews(Plinthos::Installer& installer) {
    installer.InstallView<GemChallengeIndicatorView>();
    installer.InstallView<CoinsChallengeIndicatorView>();
    // The view's base names just the common view model, so the concrete one is given here. The
    // indicators above carry theirs in their base class.
    installer.InstallView<GemChallengeInfoView, InfoViewModel<IGemChallengeService>>(Gem.InfoViewName);
    installer.InstallView<CoinsChallengeInfoView, InfoViewModel<ICoinsChallengeService>>(Coins.InfoViewName);
}

} // namespace Corvantis::Tessary
