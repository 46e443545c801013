// Color Blast's button in the lobby: its state or countdown, and the hammers that are waiting to be used.
#include "core/analytics/analytics_service.h"
#include "core/application/work_priority_queue.h"
#include "core/ui/styles/style_setter.h"
#include "engine/ui/controls/button.h"
#include "kestrow/timer_labels.h"
#include "models/color_blast/color_blast.h"
#include "models/color_blast/color_blast_service.h"
#include "models/levels/levels.h"
#include "models/lobby/lobby_step.h"
#include "models/rewards/reward_ids.h"
#include "plinthos/installer.h"
#include "views/color_blast/color_blast_popups.h"
#include "views/meta_events/meta_event_indicator.h"

namespace Corvantis::Tessary {
namespace {

// Mirrors the current event into three values that the button shows: state, time left and the
// number on the badge. The first two follow the event through proxies, while the badge number is
// copied when an event is set up and cleared when it goes. On initialisation, hammers collected
// since the last time are queued as flights and then struck from the event. A tap leads to the
// announcement while the event is ready to start, and to the event's window in its other states.
class ColorBlastIndicatorViewModel final : public BaseMetaEventIndicatorViewModel<ColorBlast> {
public:
    ColorBlastIndicatorViewModel(IColorBlastService& service, IProceduralAnimationService& flyOuts, ILevelModel& levels,
                                 IAnalyticsService& analytics, IWorkPriorityQueue& queue)
        : BaseMetaEventIndicatorViewModel(service), _flyOuts(flyOuts), _levels(levels), _analytics(analytics),
          _queue(queue) {}

    Helmsa::IBindable<std::optional<Ticks>> Timer() const { return _timer; }
    Helmsa::IBindable<ColorBlastEventStateType> State() const { return _state; }
    Helmsa::IBindable<int> AvailableChunksAmount() const { return _availableChunksAmount; }

    void OnClick() {
        // The button may be tapped with no event running; nothing is reported or opened then.
        if (!MetaEvent())
            return;
        _analytics.FireEvent(Events::ColorBlastIndicatorIconPressed(_levels.CurrentLevelNumber(), MetaEvent()->Id()));
        if (_state.Value() == ColorBlastEventStateType::ReadyToStart)
            OpenView(LayerNames::PopupLayer, ViewNames::ColorBlastInfoPopup);
        else
            OpenColorBlastWindow(ViewManager(), _flyOuts);
    }

private:
    void Initialize() override {
        BaseMetaEventIndicatorViewModel::Initialize();
        if (MetaEvent())
            FlyInCollectedHammers(*MetaEvent());
    }

    void SetupForEvent(ColorBlast& event) override {
        _state.Proxy(event.StateType());
        _timer.Proxy(event.TimeLeft());
        // A copy taken at this moment, so the badge does not move until the event is set up again
        // or reset. It counts chunks that can be opened, not hammers held.
        _availableChunksAmount.SetValue(event.GetAvailableToOpenChunkCount());
    }

    // Undoes SetupForEvent value by value, so anything proxied there has to be released here as
    // well. The 0 also hides the badge.
    void ResetState() override {
        _state.StopProxying();
        _timer.StopProxying();
        _availableChunksAmount.SetValue(0);
    }

    void FlyInCollectedHammers(ColorBlast& event) {
        for (const ItemCount& hammers : event.CollectedItems()) {
            const SubmitAnimationData flight{{{ProceduralIds::ColorBlast, static_cast<float>(hammers.Count)}},
                                             ContainerType::ColorBlast};
            // One queued flight for each entry: 3 hammers and 2 hammers make two flights, not one
            // of 5. The action holds the service and its own copy of the flight instead of this
            // view model, so it does not matter if the view model is gone by the time it runs.
            _queue.AddAction([&flyOuts = _flyOuts, flight] { return flyOuts.ScheduleAndPlayAnimation(flight); },
                             Priorities::ColorBlastIndicator);
        }
        // After the loop, which still reads the list. Without it, the next lobby visit would fly
        // the same hammers in again.
        event.SetCollectedItems({});
    }

    IProceduralAnimationService& _flyOuts;
    ILevelModel& _levels;
    IAnalyticsService& _analytics;
    IWorkPriorityQueue& _queue;
    Helmsa::Mutable<std::optional<Ticks>> _timer;
    Helmsa::Mutable<ColorBlastEventStateType> _state;
    Helmsa::Mutable<int> _availableChunksAmount;
};

class ColorBlastIndicatorView final : public BaseMetaEventIndicatorView<ColorBlastIndicatorViewModel> {
    void OnViewModelSet() override {
        BaseMetaEventIndicatorView::OnViewModelSet();
        _timer->Init(Model().Timer());
        SmartBind(_button->Clicked, &ColorBlastIndicatorViewModel::OnClick);
        // The style is chosen by the state's name, so a renamed state needs its style renamed too.
        SmartBind(Model().State(), [this](ColorBlastEventStateType state) { _look->SetStyle(Helmsa::NameOf(state)); });
        SmartBind(Model().AvailableChunksAmount(), [this](int amount) {
            _badge->SetActive(amount > 0);
            _hammersCount->SetText(std::to_string(amount));
        });
    }

    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<BaseStyle> _look{this, "look"};
    Engine::Ref<Shared::Kestrow::ReactiveTimerLabel> _timer{this, "timer"};
    Engine::Ref<Engine::Node> _badge{this, "badge"};
    Engine::Ref<Engine::Label> _hammersCount{this, "badge"};
};

} // namespace

void InstallColorBlastIndicator(Plinthos::Installer& installer) {
    installer.InstallView<ColorBlastIndicatorView>();
}

} // namespace Corvantis::Tessary
