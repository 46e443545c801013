// The weekly challenge's bar. On the main screen it counts new finds in and pays the rewards; elsewhere it only shows.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/challenge_events.h"
#include "core/application/work_priority_queue.h"
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/localization/format.h"
#include "core/localization/localization_model.h"
#include "core/storage/storage_model.h"
#include "core/ui/anchors/views_container.h"
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "helmsa/logger.h"
#include "helmsa/trigger.h"
#include "kestrow/animation_event_dispatcher.h"
#include "kestrow/progress_bar.h"
#include "kestrow/timer_labels.h"
#include "models/lobby/first_look.h"
#include "models/lobby/lobby_step.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/rewards.h"
#include "models/tutorials/tutorial_factory.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"
#include "views/reward/reward_view.h"
#include "views/weekly_challenge/weekly_view_model.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using namespace Shared::Kestrow;

/// The item's id follows it.
constexpr const char* FirstShownKey = "First Weekly Shown";
// CountUp takes the share of this time that its stretch has of the whole bar, so short gains
// finish sooner and the speed stays the same for a given goal.
constexpr float SecondsForWholeBar = 2;
constexpr float DelayBeforePopup = 0.1f;
constexpr float DelayBeforeTutorial = 1.5f;
/// In shares of the screen's height.
constexpr float TimerBelowTheBar = 0.02f;

// Stands between the bar and the services. Both bar views use it, but the flights, the
// introduction and the payment are asked for by the animated one alone. Its three flags decide
// together whether a tap on the bar opens the ladder.
class WeeklyChallengeIndicatorViewModel final : public WeeklyViewModel {
public:
    WeeklyChallengeIndicatorViewModel(IWeeklyChallengeModel& challenge, IWeeklyChallengeService& service,
                                      IAssetsModel& assets, IStorageModel& storage, IRewardsService& rewards,
                                      IAnalyticsService& analytics, IAudioService& audio,
                                      IProceduralAnimationService& flyOuts, IWorkPriorityQueue& queue,
                                      ITutorialsService& tutorials, ITutorialFactory& tutorialFactory,
                                      IViewsContainerManager& anchors, ILocalizationModel& localization)
        : WeeklyViewModel(challenge, assets), _service(service), _storage(storage), _rewards(rewards),
          _analytics(analytics), _audio(audio), _flyOuts(flyOuts), _queue(queue), _tutorials(tutorials),
          _tutorialFactory(tutorialFactory), _anchors(anchors), _localization(localization) {}

    // With 12 found and 7 last seen this is 5. The difference is not clamped, so callers have to
    // test that it is above zero, as UpdateProgress does.
    int NewItems() const { return Challenge().CurrentProgress().Value() - Challenge().LastSeenProgress(); }

    /// True once for each item.
    bool TakeFirstShow(const std::string& itemId) {
        // The id is appended without a separator, so each item has a key of its own and a later
        // week with the same item finds it already taken.
        const std::string key = FirstShownKey + itemId;
        // A locked challenge answers false before anything is saved, so the item's first show is
        // not used up while the player cannot take part.
        if (!Challenge().IsUnlocked().Value() || _storage.HasKey(key))
            return false;
        // Only the presence of the key is tested here; the text stored under it plays no part.
        _storage.SaveString(key, "Showed");
        return true;
    }

    /// Ends when the first item has arrived, or the flight was stopped.
    Promise<> StartPlayFlyAnimation() {
        // The flight is awaited beside the arrival because a flight that ends with nothing landed
        // would otherwise leave CountUp, and with it the queued turn of the bar, waiting for good.
        const Helmsa::ControllablePromise<> arrived;
        const Promise<> flight = _flyOuts.ScheduleAndPlayAnimation({
            .Rewards = {{Challenge().RequiredItemId().Value(), static_cast<float>(NewItems())}},
            .Container = ContainerType::Weekly,
            .RewardReachedContainer = [arrived] { arrived.TrySuccess(); },
        });
        return Helmsa::PromiseTool::AwaitAny({arrived, flight});
    }

    // Must come after the count-up: NewItems and the bar's starting point both read the last seen
    // progress, which the service brings up to date here. From this call on OnClick lets taps
    // through.
    void OnFeatureProgressUpdated() {
        _isProgressShown = true;
        _service.UpdateLastSeenProgress();
    }

    // The service hands out the reward first, and only what it really returned is credited and
    // flown. If it has none, the call logs an error and changes nothing.
    void CollectReward() {
        const std::optional<Reward> reward = _service.TryObtainReward();
        if (!reward)
            return Helmsa::Logger::LogError("No reward to collect");
        _rewards.CollectReward(*reward);
        // The counters of coins and lives move only when something lands in them.
        _flyOuts.ScheduleAndPlayAnimation({.Rewards = {*reward}});
    }

    // Taps are dropped until the bar has had its turn to show progress, and while the tutorial
    // points at it. A dropped tap makes no sound and sends no analytics event.
    Promise<> OnClick() {
        // A second tap while the ladder is on its way would open it again over itself.
        if (_isTeaching || !_isProgressShown || _isOpening)
            co_return;
        _isOpening = true;
        // The flag is lowered on every way out of the coroutine, also by an exception, so a failed
        // opening does not leave the bar deaf to taps. It stays raised through the delay and the
        // opening.
        const Helmsa::ScopeExit opened([this] { _isOpening = false; });
        _analytics.FireEvent(Events::WeeklyChallengePressed());
        _audio.PlayFX(AudioClipKeys::ButtonClick);
        co_await Delay(DelayBeforePopup);
        co_await OpenView(LayerNames::PopupLayer, ViewNames::WeeklyProgress);
    }

    /// Explains the challenge when it is new to the player, or its item is.
    void QueueIntroduction(Engine::Handle<Engine::Node> bar) {
        // The queued actions may run much later, so they hold a shared pointer that keeps this
        // view model alive until then. The cast is needed because shared_from_this answers with a
        // base type.
        const auto self = std::static_pointer_cast<WeeklyChallengeIndicatorViewModel>(shared_from_this());
        const bool isRunning = Challenge().IsAvailable().Value() && Challenge().IsUnlocked().Value();
        // At most one of the two is queued, and the tutorial wins. It is asked for regardless of
        // `isRunning`, whereas a changed item is announced only while the challenge is both
        // available and unlocked.
        if (_tutorials.IsCanStartTutorial(WeeklyChallengeMetaTutorial))
            _queue.AddAction([self, bar] { return self->ShowTutorial(bar); }, Priorities::Default);
        else if (isRunning && Challenge().GoalItemChangedSinceLastStart())
            _queue.AddAction([self] { return self->ShowNewItem(); }, Priorities::ModalWindows);
    }

private:
    // Strictly one after another: first the finger on the bar, then the rules, then the ladder.
    // Each wait has to end before the next window is asked for.
    Promise<> ShowTutorial(Engine::Handle<Engine::Node> bar) {
        co_await PointAt(bar);
        co_await ViewManager().OpenAndWait(LayerNames::PopupLayer, ViewNames::WeeklyInfo);
        co_await ViewManager().OpenAndWait(LayerNames::PopupLayer, ViewNames::WeeklyProgress);
    }

    // The tap that ends the tutorial may reach the bar too, and must not open the ladder ahead of the rules.
    Promise<> PointAt(Engine::Handle<Engine::Node> bar) {
        _isTeaching = true;
        // Lowered as PointAt ends, which is before ShowTutorial opens the rules, so the flag
        // covers the pointing only and not the two windows after it.
        const Helmsa::ScopeExit taught([this] { _isTeaching = false; });
        const Engine::Rect box = LobbyLessonBox(*bar, _anchors);
        const TutorialMessageData message{.MinAnchor = box.Min,
                                          .MaxAnchors = box.Max,
                                          .Message = _localization.GetLocalizedString("FIRST_LOOK_WEEKLY_CHALLENGE"),
                                          .ShowMascot = true};
        // The bar's timer hangs below its edge.
        const ClickMaskedRectTransformStepData step{.Mask = {bar, 2},
                                                    .PointerOffset = {0, -TimerBelowTheBar},
                                                    .PointerFrom = PointerSide::Below,
                                                    .Config = {.Delay = DelayBeforeTutorial, .Message = message}};
        // Awaited to its end rather than just started, since `taught` would otherwise lower the
        // flag while the finger is still up.
        co_await _tutorials.BeginTutorial(
            _tutorialFactory.CreateTutorial({.Id = WeeklyChallengeMetaTutorial, .Steps = {step}}));
    }

    // The change is reset only after the wait for the window, so if the wait is cut short the item
    // still counts as changed.
    Promise<> ShowNewItem() {
        co_await ViewManager().OpenAndWait(LayerNames::PopupLayer, ViewNames::WeeklyInfo);
        _service.ResetWeeklyItemChangedState();
    }

    IWeeklyChallengeService& _service;
    IStorageModel& _storage;
    IRewardsService& _rewards;
    IAnalyticsService& _analytics;
    IAudioService& _audio;
    IProceduralAnimationService& _flyOuts;
    IWorkPriorityQueue& _queue;
    ITutorialsService& _tutorials;
    ITutorialFactory& _tutorialFactory;
    IViewsContainerManager& _anchors;
    ILocalizationModel& _localization;
    // Raised by OnFeatureProgressUpdated and not lowered again in this view model.
    bool _isProgressShown = false;
    bool _isTeaching = false;
    bool _isOpening = false;
};

// What the two bars share: the bindings and the drawing. A derived view decides through
// ShownProgress which number the bar stands at, and may add bindings of its own after these.
class WeeklyBarView : public Plinthos::ViewBehaviour<WeeklyChallengeIndicatorViewModel> {
protected:
    const IWeeklyChallengeModel& Challenge() const { return Model().Challenge(); }
    virtual int ShownProgress() const = 0;

    void OnViewModelSet() override {
        // Goal and progress lead to the same handler because the fill and the text depend on both.
        // It takes neither value from the binding but reads them afresh.
        SmartBind(Challenge().RequiredProgress(), &WeeklyBarView::UpdateProgressBar);
        SmartBind(Challenge().CurrentProgress(), &WeeklyBarView::UpdateProgressBar);
        SmartBind(Challenge().EndTimestampUtc(), [this](Ticks end) { _timer->SetTimerTimestamp(end); });
        SmartBind(Challenge().NextReward(), &WeeklyBarView::UpdateReward);
        SmartBind(Model().RequiredItemSprite(), [this](const Engine::SpritePtr& sprite) { _item->SetSprite(sprite); });
        SmartBind(Challenge().DoubledItemsEndTimestampUtc(), &WeeklyBarView::UpdateDoubledItems);
        SmartBind(Challenge().IsAvailable(), [this](bool isShown) { GetNode().SetActive(isShown); });
    }

    void UpdateProgressBar() { ShowProgress(static_cast<float>(ShownProgress())); }

    // Takes a fraction so that a tween can move the bar smoothly. The fill gets the exact value
    // while the text drops the fraction: 7.8 of 20 fills the bar to 7.8 and reads "7/20".
    void ShowProgress(float progress) {
        const int required = Challenge().RequiredProgress().Value();
        _bar->SetMaxValue(static_cast<float>(required));
        _bar->SetValue(progress);
        _count->SetText(fmt::format("{}/{}", static_cast<int>(progress), required));
    }

private:
    void UpdateReward(const std::optional<Reward>& reward) {
        // When no reward is left the views keep the last one; the main screen's UpdateLayout then
        // swaps the running layout for the resting one.
        if (!reward)
            return;
        for (RewardView* view : _rewards)
            view->SetReward(*reward);
    }

    void UpdateDoubledItems(std::optional<Ticks> end) {
        _doubled->SetActive(end.has_value());
        _doubledTimer->SetTimerTimestamp(end.value_or(0));
    }

    Engine::Ref<ProgressBar> _bar{this, "bar"};
    // Looked up under the same name as the progress bar, but as a different component.
    Engine::Ref<Engine::Label> _count{this, "bar"};
    Engine::Ref<TimerLabel> _timer{this, "timer"};
    Engine::Refs<RewardView> _rewards{this, "reward"};
    Engine::Ref<Engine::Image> _item{this, "item"};
    Engine::Ref<Engine::Node> _doubled{this, "doubled"};
    Engine::Ref<TimerLabel> _doubledTimer{this, "doubledTime"};
};

// Follows the current progress at once, without a count-up. It leaves the last seen progress
// alone, so new finds shown here are still there for the main screen to count in.
class WeeklyChallengeIndicatorNoAnimView final : public WeeklyBarView {
    int ShownProgress() const override { return Challenge().CurrentProgress().Value(); }
};

// Works in two stages. The bindings first draw the bar at the last seen progress; then
// UpdateProgress, when the queue gives it its turn, counts the new finds in and hands over a
// reward if one is due.
class WeeklyChallengeIndicatorView final : public WeeklyBarView {
public:
    WeeklyChallengeIndicatorView(IAudioService& audio, IWorkPriorityQueue& queue) : _audio(audio), _queue(queue) {}

private:
    int ShownProgress() const override {
        // With 8 last seen, 23 found and a goal of 20, the bar stands at 8 before the count-up and
        // at 20 after it. Until then a change of the current progress redraws the bar but does not
        // move it.
        const int progress = _hasCountedUp ? Challenge().CurrentProgress().Value() : Challenge().LastSeenProgress();
        return std::min(progress, Challenge().RequiredProgress().Value());
    }

    void OnViewModelSet() override {
        WeeklyBarView::OnViewModelSet();
        SmartBind(Challenge().RequiredItemId(), &WeeklyChallengeIndicatorView::CelebrateNewItem);
        SmartBind(Challenge().IsUnlocked(), &WeeklyChallengeIndicatorView::UpdateLayout);
        SmartBind(Challenge().NextReward(), &WeeklyChallengeIndicatorView::UpdateLayout);
        SmartBind(_button->Clicked, &WeeklyChallengeIndicatorViewModel::OnClick);
        Model().QueueIntroduction(*_activeLayout);
        // Only queued here, so the bar waits at the last seen progress while other work goes
        // first.
        _queue.AddAction([self = Engine::Handle(*this)] { return self->UpdateProgress(); },
                         Priorities::WeeklyChallenge);
    }

    // Asking also uses up the first show, so a second call with the same item switches the
    // highlight off again.
    void CelebrateNewItem(const std::string& itemId) { _firstShow->SetActive(Model().TakeFirstShow(itemId)); }

    // Three states come out of two conditions. Locked shows the resting layout with the lock and
    // the level needed; unlocked with no reward left shows it without the lock, as completed;
    // otherwise the bar runs. A completed bar stays tappable, so the ladder can still be opened.
    void UpdateLayout() {
        const bool isUnlocked = Challenge().IsUnlocked().Value();
        const bool isActive = isUnlocked && Challenge().NextReward().Value();
        _button->SetInteractable(isUnlocked);
        _activeLayout->SetActive(isActive);
        _lockedLayout->SetActive(!isActive);
        _lock->SetActive(!isUnlocked);
        if (isUnlocked)
            _lockedText->SetKey("WEEKLY_COMPLETED");
        else
            _lockedText->SetKey("WEEKLY_UNLOCK_AT", ToTexts(Challenge().RequiredLevel()));
    }

    /// The bar's turn on the main screen. It pays one reward at most.
    Promise<> UpdateProgress() {
        const bool isShown = Challenge().IsAvailable().Value();
        // Without a next reward the running layout is hidden, so there is no bar to count on and
        // the new finds are taken over silently below.
        if (isShown && Model().NewItems() > 0 && Challenge().NextReward().Value())
            co_await CountUp();
        // Has to be set before the redraw, or ShownProgress would still answer with the last seen
        // progress.
        _hasCountedUp = true;
        UpdateProgressBar();
        // Done before the reward, which may wait long for a tap: by then the finds are marked as
        // seen and are not counted in again. It also runs when no count-up took place.
        Model().OnFeatureProgressUpdated();
        if (isShown && Challenge().CanObtainReward())
            co_await HandOverReward();
    }

    Promise<> CountUp() {
        _gain->SetText(fmt::format("+{}", Model().NewItems()));
        co_await Model().StartPlayFlyAnimation();
        // Not awaited, so the bar starts to fill while the clip plays.
        _animation->Play("ItemsArrived");

        // Goal and progress are read after the flight, so what changed during it is included.
        const auto required = static_cast<float>(Challenge().RequiredProgress().Value());
        const auto from = static_cast<float>(ShownProgress());
        const float to = std::min(static_cast<float>(Challenge().CurrentProgress().Value()), required);
        // Going from 5 to 15 of 20 is half the bar and takes one second. If the last seen progress
        // had already reached the goal, both ends are equal and there is no tween.
        if (from < to)
            co_await TweenValue(*this, from, to, (to - from) / required * SecondsForWholeBar, [this](float progress) {
                // Draws the tween's value directly, since ShownProgress still gives the starting
                // point at this stage.
                ShowProgress(progress);
            }).SetEase(Engine::Ease::Linear);
    }

    Promise<> HandOverReward() {
        _audio.PlayFX(AudioClipKeys::WeeklyChallengeRewardAppear);
        // The prize leaves its place on the bar while the clips move it, and is switched on again
        // only after the flight back.
        _prize->SetActive(false);
        co_await PlayClip("RewardFlying");

        _offer->SetActive(true);
        // Either a tap or the loss of the reward ends the wait. Which of them it was does not
        // matter, because the model is asked again below.
        co_await Helmsa::PromiseTool::AwaitAny({Helmsa::NextRaise(_collect->Clicked), RewardWithdrawn()});
        _offer->SetActive(false);
        if (Challenge().CanObtainReward()) {
            _audio.PlayFX(AudioClipKeys::WeeklyChallengeCollect);
            co_await PlayClip("RewardCollect");
            // The clip is short, but a week can end in it as well.
            if (Challenge().CanObtainReward())
                Model().CollectReward();
        }
        // Played whether or not the reward was paid, so the bar ends up in the same state both
        // ways.
        co_await PlayClip("RewardFlyingBack");
        _prize->SetActive(true);
    }

    /// A week that ends while its reward waits for the tap takes the reward with it: the new one starts at nothing.
    Promise<> RewardWithdrawn() const {
        // The new progress itself is ignored; its change is only the occasion to ask again. When
        // 20 of 20 falls back to 0, the reward can no longer be obtained and the wait ends.
        const IWeeklyChallengeModel& challenge = Challenge();
        return Helmsa::Wrap(
            challenge.CurrentProgress().WillBe([&challenge](int) { return !challenge.CanObtainReward(); }));
    }

    /// Ends with the one event that the clip raises, "<clip>Completed".
    Promise<> PlayClip(std::string_view clip) {
        // The name of the event is not checked, so these clips must run one at a time, as
        // HandOverReward does by awaiting each. A clip that raised no event would hold it up for
        // good.
        _animation->Play(clip);
        co_await Helmsa::NextRaise(_clipEvents->EventTriggered);
    }

    IAudioService& _audio;
    IWorkPriorityQueue& _queue;
    Engine::Ref<Engine::Animation> _animation{this, "animation"};
    Engine::Ref<AnimationEventDispatcher> _clipEvents{this, "animation"};
    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<Engine::Node> _activeLayout{this, "running"};
    Engine::Ref<Engine::Node> _lockedLayout{this, "resting"};
    Engine::Ref<Engine::Node> _lock{this, "lock"};
    Engine::Ref<Engine::Label> _lockedText{this, "notice"};
    Engine::Ref<Engine::Label> _gain{this, "gain"};
    Engine::Ref<Engine::Node> _prize{this, "prize"};
    Engine::Ref<Engine::Node> _offer{this, "offer"};
    Engine::Ref<Engine::Button> _collect{this, "collect"};
    Engine::Ref<Engine::Node> _firstShow{this, "firstShow"};
    // Stays set once the bar has had its turn; later finds then move the bar directly.
    bool _hasCountedUp = false;
};

} // namespace

// The view classes are local to this file, so they have to be registered from here.
void InstallWeeklyIndicator(Plinthos::Installer& installer) {
    installer.InstallView<WeeklyChallengeIndicatorView>();
    installer.InstallView<WeeklyChallengeIndicatorNoAnimView>();
}

} // namespace Corvantis::Tessary
