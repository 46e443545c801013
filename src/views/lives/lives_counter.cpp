// The lives pill: full, counting down to the next life, or counting down the infinite ones.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/lobby_events.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "kestrow/timer_labels.h"
#include "models/lives/lives.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/lives/out_of_lives_popup.h"

namespace Corvantis::Tessary {
namespace {

class LivesCounterViewModel final : public Plinthos::ViewModel {
public:
    LivesCounterViewModel(ILivesModel& lives, IAnalyticsService& analytics) : _lives(lives), _analytics(analytics) {}

    const ILivesModel& Lives() const { return _lives; }
    // At least, not exactly: 6 lives with a maximum of 5 also count as full.
    bool IsFull() const { return _lives.Lives().Value() >= _lives.MaxLives(); }

    void OnClick() {
        // A press at full lives does nothing, so the button itself need not be disabled for that.
        if (IsFull())
            return;
        _analytics.FireEvent(Events::LivesGetMoreHomePressed());
        // The payload carries no callbacks, so nothing more runs here once the popup closes;
        // "lobby" is the screen it passes on to the store.
        OpenView(LayerNames::PopupLayer, ViewNames::OutOfLivesPopup,
                 std::make_shared<OutOfLivesPopupPayload>(OutOfLivesPopupKeys::HeaderGetMore, "lobby"));
    }

private:
    ILivesModel& _lives;
    IAnalyticsService& _analytics;
};

class LivesCounterView final : public Plinthos::ViewBehaviour<LivesCounterViewModel> {
    void OnViewModelSet() override {
        const ILivesModel& lives = Model().Lives();
        // Both values go to the same method, since what is visible depends on the two together and
        // either can change alone.
        SmartBind(lives.Lives(), &LivesCounterView::ShowState);
        SmartBind(lives.InfinityLivesMode(), &LivesCounterView::ShowState);
        // Without a due time the timer gets 0; ShowState decides whether it is seen.
        SmartBind(lives.RestoreLiveTimestampUtc(),
                  [this](std::optional<Ticks> due) { _restoreTimer->SetTimerTimestamp(due.value_or(0)); });
        SmartBind(lives.InfinityLivesModeTimestampUtc(),
                  [this](std::optional<Ticks> end) { _infiniteTimer->SetTimerTimestamp(end.value_or(0)); });
        SmartBind(_button->Clicked, &LivesCounterViewModel::OnClick);
    }

    void ShowState() {
        // Infinite mode wins over the count: it shows the sign and its own timer, and hides the
        // number, the full mark and the restore timer. Otherwise the number shows with exactly one
        // of the other two: with a maximum of 5, 5 lives show the full mark and 3 the restore
        // timer.
        const bool isInfinite = Model().Lives().InfinityLivesMode().Value();
        const bool isFull = Model().IsFull();
        _count->SetText(std::to_string(Model().Lives().Lives().Value()));
        _count->SetActive(!isInfinite);
        _infinity->SetActive(isInfinite);
        _infiniteTimer->SetActive(isInfinite);
        _full->SetActive(!isInfinite && isFull);
        _restoreTimer->SetActive(!isInfinite && !isFull);
        // Uses the same IsFull test as OnClick, so the plus does not appear where a press would do
        // nothing.
        _plus->SetActive(!isFull && _button->IsInteractable());
    }

    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<Engine::Label> _count{this, "count"};
    Engine::Ref<Engine::Node> _infinity{this, "infinity"};
    Engine::Ref<Engine::Node> _full{this, "full"};
    Engine::Ref<Engine::Node> _plus{this, "plus"};
    Engine::Ref<Shared::Kestrow::TimerLabel> _restoreTimer{this, "restoreTimer"};
    Engine::Ref<Shared::Kestrow::TimerLabel> _infiniteTimer{this, "infiniteTimer"};
};

} // namespace

void InstallLivesCounter(Plinthos::Installer& installer) {
    installer.InstallView<LivesCounterView>();
}

} // namespace Corvantis::Tessary
