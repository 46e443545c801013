// The gift at the side of the glade: a countdown to the next daily reward, or a call to claim it.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/lobby_events.h"
#include "core/application/work_priority_queue.h"
#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "core/view_management/view_names.h"
#include "engine/particles/particles.h"
#include "engine/ui/controls/button.h"
#include "kestrow/timer_labels.h"
#include "models/daily_bonus/daily_bonus.h"
#include "models/lobby/first_look.h"
#include "models/lobby/lobby_step.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

// Storage key that the view model's constructor uses to tell whether the button has been shown
// before.
constexpr const char* FirstShownKey = "DAILY_FIRST_SHOWN";

class DailyBonusButtonViewModel final : public Plinthos::ViewModel {
public:
    // The left side of && is judged first, so the storage is asked about the key only if the bonus
    // is available at construction. Otherwise the first display stays unspent for a later view
    // model. The storage is not kept, and the flag does not change afterwards.
    DailyBonusButtonViewModel(IDailyBonusModel& model, ITimeManager& time, IStorageModel& storage,
                              IAnalyticsService& analytics, IWorkPriorityQueue& queue, ITutorialsService& tutorials,
                              IFirstLook& firstLook)
        : _model(model), _time(time), _analytics(analytics), _queue(queue), _tutorials(tutorials),
          _firstLook(firstLook), _isFirstDisplay(model.IsAvailable().Value() && IsFirstTime(storage, FirstShownKey)) {}

    bool FirstDisplay() const { return _isFirstDisplay; }
    Helmsa::IBindable<bool> Shown() const { return _model.IsAvailable(); }

    /// None when the reward can be claimed. It is judged when the model's time changes, not as time passes.
    Helmsa::IBindable<std::optional<Ticks>> TimerTimestampUtc() const {
        // Comparing an empty optional with a value gives false, so a missing timestamp also ends
        // as none. With the clock at 100, a next bonus at 150 passes through, while one at 100
        // becomes none. The lambda holds the time manager itself and not the view model.
        return _model.NextBonusTimestampUtc().ConvertTo([&time = _time](std::optional<Ticks> next) {
            return next > time.CurrentTimestampUtc().Value() ? next : std::nullopt;
        });
    }

    Helmsa::Promise<> OnClick() {
        // Fired before the popup is opened, so a press counts even if no popup comes of it.
        _analytics.FireEvent(Events::DailyBonusPressed());
        // The tutorial's tap comes while the lobby's queue is still running, which must then wait for the popup.
        const bool holdsQueue = _tutorials.IsCanStartTutorial(DailyRewardFirstLookTutorial);
        const auto popup = co_await ViewManager().Open(LayerNames::PopupLayer, ViewNames::DailyBonusPopup);
        // AwaitDestruction is called here, once, and the queued action just hands its promise
        // back, so the queue stands still until the popup is gone. If nothing was opened there is
        // nothing to wait for, and no action is added.
        if (holdsQueue && popup)
            _queue.AddAction([closed = popup->AwaitDestruction()] { return closed; }, Priorities::Default);
    }

private:
    void Initialize() override {
        Shown().Bind(this, [this] {
            _firstLook.Queue(this, {DailyRewardFirstLookTutorial, ContainerType::Daily, "FIRST_LOOK_DAILY_BONUS"});
        });
    }

    IDailyBonusModel& _model;
    ITimeManager& _time;
    IAnalyticsService& _analytics;
    IWorkPriorityQueue& _queue;
    ITutorialsService& _tutorials;
    IFirstLook& _firstLook;
    bool _isFirstDisplay;
};

class DailyBonusButtonView final : public Plinthos::ViewBehaviour<DailyBonusButtonViewModel> {
    void OnViewModelSet() override {
        SmartBind(_button->Clicked, &DailyBonusButtonViewModel::OnClick);
        SmartBind(Model().Shown(), [this](bool isShown) { SetActive(isShown); });
        // One value drives both faces of the button: none shows the claim marker, a timestamp
        // shows the countdown, never both. The 0 that the label gets in the first case is not
        // seen, because its container has just been hidden.
        SmartBind(Model().TimerTimestampUtc(), [this](std::optional<Ticks> next) {
            _claimMarker->SetActive(!next);
            _timerContainer->SetActive(next.has_value());
            _timer->SetTimerTimestamp(next.value_or(0));
        });
        // Read once when the view model is set and not bound, so a bonus that becomes available
        // later does not start the particles.
        if (Model().FirstDisplay())
            _firstDisplay->Play();
    }

    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<Engine::Node> _claimMarker{this, "claimMarker"};
    // This and the label below look up the same name: the node is there to be shown and hidden,
    // the label to be given the timestamp.
    Engine::Ref<Engine::Node> _timerContainer{this, "timer"};
    Engine::Ref<Shared::Kestrow::TimerLabel> _timer{this, "timer"};
    Engine::Ref<Engine::Particles> _firstDisplay{this, "firstDisplay"};
};

} // namespace

void InstallDailyBonusButton(Plinthos::Installer& installer) {
    installer.InstallView<DailyBonusButtonView>();
}

} // namespace Corvantis::Tessary
