// The way into a WinX event: its announcement and, the first two times, the guide.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/win_x_events.h"
#include "core/application/work_priority_queue.h"
#include "core/storage/storage_model.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "models/levels/levels.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/win_x/win_x_views.h"

namespace Corvantis::Tessary {
namespace {

// Takes the player from the announcement to a started event, with the guide in between while its
// stored count is below the limit. Both popups' view models share a base that reports analytics
// and, in StartAndOpenWindow(), starts the event and opens the window. The announcement reaches
// that call directly or hands the event to the guide, whose button then makes it. The guide can
// also be opened from the window, and there its button just closes it.
constexpr int HowItWorksShownMaxCount = 2;
// Players' counts are stored under this key, so a changed key would start the count afresh.
constexpr const char* HowItWorksStorageKey = "WinXHowItWorks";

class WinXPopupViewModel : public Plinthos::ViewModel {
protected:
    WinXPopupViewModel(std::shared_ptr<WinX> winX, IAnalyticsService& analytics, ILevelModel& levels,
                       IProceduralAnimationService& flyOuts, IWorkPriorityQueue& queue)
        : _winX(std::move(winX)), _analytics(analytics), _levels(levels), _flyOuts(flyOuts), _queue(queue) {}

    // Takes the function that builds the event rather than a finished event, so the level and the
    // event id are filled in here. It fits events made from exactly those two values.
    void Report(AnalyticsEvent (*event)(int level, const AnalyticsText& eventId)) {
        _analytics.FireEvent(event(_levels.CurrentLevelNumber(), _winX->Id()));
    }

    // The event is started before the window opens, because the window's view model reports the
    // state in its constructor and the view picks its style by it.
    void StartAndOpenWindow() {
        _winX->ToStart();
        _queue.Clear();
        OpenWinXWindow(ViewManager(), _flyOuts, _winX);
    }

    std::shared_ptr<WinX> _winX;

private:
    IAnalyticsService& _analytics;
    ILevelModel& _levels;
    IProceduralAnimationService& _flyOuts;
    IWorkPriorityQueue& _queue;
};

class WinXEventInfoViewModel final : public WinXPopupViewModel {
public:
    WinXEventInfoViewModel(std::shared_ptr<WinXEventInfoPayload> payload, IStorageModel& storage,
                           IAnalyticsService& analytics, ILevelModel& levels, IProceduralAnimationService& flyOuts,
                           IWorkPriorityQueue& queue)
        : WinXPopupViewModel(payload->WinX, analytics, levels, flyOuts, queue), _storage(storage) {
        // Runs in the constructor, so each view model made reports one opening. The base is
        // already built by then, which Report() relies on.
        Report(Events::WinXInfoOpened);
    }

    Engine::SpritePtr Icon() const { return _winX->Sprites().InfoPopup; }

    // Differs from ClickClose() just in the click it reports; both go on to StartEvent().
    void Click() {
        Report(Events::WinXInfoStartButtonClicked);
        StartEvent();
    }

    /// Taking part costs nothing, so there is no way to decline.
    void ClickClose() {
        Report(Events::WinXInfoClosed);
        StartEvent();
    }

private:
    void StartEvent() {
        // Reported as soon as the player leaves the announcement. If the guide comes next,
        // ToStart() runs later, on the guide's button.
        Report(Events::WinXEventStarted);
        // A stored 0 shows the guide and saves 1, a stored 1 shows it and saves 2, and a stored 2
        // goes straight to the window.
        const int guidesShown = _storage.LoadInt(HowItWorksStorageKey);
        if (guidesShown >= HowItWorksShownMaxCount)
            return StartAndOpenWindow();
        // Saved before the guide opens, so a guide that the player does not finish counts as
        // shown.
        _storage.SaveInt(HowItWorksStorageKey, guidesShown + 1);
        CreateSubView(ViewNames::WinXEventHowItWorksPopup, std::make_shared<WinXEventHowItWorksPayload>(_winX, false));
    }

    IStorageModel& _storage;
};

class WinXEventInfoPopupView final : public Plinthos::ViewBehaviour<WinXEventInfoViewModel> {
    void OnViewModelSet() override {
        _icon->SetSprite(Model().Icon());
        SmartBind(_continueButton->Clicked, &WinXEventInfoViewModel::Click);
        SmartBind(_closeButton->Clicked, &WinXEventInfoViewModel::ClickClose);
    }

    Engine::Ref<Engine::Image> _icon{this, "picture"};
    Engine::Ref<Engine::Button> _continueButton{this, "continue"};
    Engine::Ref<Engine::Button> _closeButton{this, "close"};
};

class WinXEventHowItWorksViewModel final : public WinXPopupViewModel {
public:
    WinXEventHowItWorksViewModel(std::shared_ptr<WinXEventHowItWorksPayload> payload, IAnalyticsService& analytics,
                                 ILevelModel& levels, IProceduralAnimationService& flyOuts, IWorkPriorityQueue& queue)
        : WinXPopupViewModel(payload->WinX, analytics, levels, flyOuts, queue),
          _isWindowOpen(payload->IsOpenWinXWindow) {
        Report(Events::WinXHowItWorksOpened);
    }

    void OnClick() {
        Report(Events::WinXHowItWorksButtonClicked);
        // Opened from the window, the guide has nothing to start and closing it is enough.
        // Otherwise this button is what starts the event.
        if (_isWindowOpen)
            Close();
        else
            StartAndOpenWindow();
    }

private:
    bool _isWindowOpen;
};

class WinXEventHowItWorksView final : public Plinthos::ViewBehaviour<WinXEventHowItWorksViewModel> {
    void OnViewModelSet() override { SmartBind(_button->Clicked, &WinXEventHowItWorksViewModel::OnClick); }

    Engine::Ref<Engine::Button> _button{this, "ok"};
};

} // namespace

void InstallWinXPopups(Plinthos::Installer& installer) {
    // Both popups are opened by these names from other places too: the announcement from the
    // lobby, the guide from the window.
    installer.InstallView<WinXEventInfoPopupView>(ViewNames::WinXEventInfoPopup);
    installer.InstallView<WinXEventHowItWorksView>(ViewNames::WinXEventHowItWorksPopup);
}

} // namespace Corvantis::Tessary
