// The way into a new event: the lobby announces it, and the first two times its rules follow.
#include "core/analytics/analytics_service.h"
#include "core/application/work_priority_queue.h"
#include "core/storage/storage_model.h"
#include "core/ui/styles/style_setter.h"
#include "engine/ui/controls/button.h"
#include "helmsa/enum_names.h"
#include "models/color_blast/color_blast.h"
#include "models/color_blast/color_blast_service.h"
#include "models/levels/levels.h"
#include "models/lobby/lobby_step.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/color_blast/color_blast_popups.h"

namespace Corvantis::Tessary {
namespace {

// The lobby step opens the announcement when an event is ready to start, and waits for it to
// close. Both of its buttons lead to the same start, which goes through the rules popup while a
// stored count is below its limit and straight to the window after that. The two view models share
// one starter, which reports analytics, starts the event and opens the window. An event can end
// while a popup is open, so its presence is checked again at each step.
constexpr const char* HowItWorksStorageKey = "ColorBlastHowItWorks";
constexpr int HowItWorksShownMaxCount = 2;

/// What both popups do with the current event.
class ColorBlastStarter {
public:
    ColorBlastStarter(IColorBlastService& service, IProceduralAnimationService& flyOuts, ILevelModel& levels,
                      IAnalyticsService& analytics, IWorkPriorityQueue& queue, Plinthos::IViewManager& views)
        : _service(service), _flyOuts(flyOuts), _levels(levels), _analytics(analytics), _queue(queue), _views(views) {}

    bool HasEvent() const { return _service.MetaEvent() != nullptr; }

    /// Of the running event's cells, in the order of the board; none without an event.
    std::vector<std::string> Colors() const {
        std::vector<std::string> colors;
        // The shared pointer keeps the event alive while its containers are read.
        if (const std::shared_ptr<ColorBlast> event = _service.MetaEvent())
            for (const ColorBlastChunkContainer& container : event->ChunkContainers())
                colors.emplace_back(Helmsa::NameOf(container.ColorType));
        return colors;
    }

    // Takes the function that builds the event, so the level and id are filled in here alone. With
    // no event there is no id, and nothing is sent.
    void Report(AnalyticsEvent (*make)(int level, const AnalyticsText& eventId)) {
        if (HasEvent())
            _analytics.FireEvent(make(_levels.CurrentLevelNumber(), _service.MetaEvent()->Id()));
    }

    // Needs a current event: the pointer is used unchecked, so callers ask HasEvent first. The
    // event is started before its window opens, and the queue is emptied so that waiting lobby
    // work does not come up over the window.
    void StartAndOpenWindow() {
        _service.MetaEvent()->ToStart();
        _queue.Clear();
        OpenColorBlastWindow(_views, _flyOuts);
    }

private:
    IColorBlastService& _service;
    IProceduralAnimationService& _flyOuts;
    ILevelModel& _levels;
    IAnalyticsService& _analytics;
    IWorkPriorityQueue& _queue;
    Plinthos::IViewManager& _views;
};

class ColorBlastInfoPopupViewModel final : public Plinthos::ViewModel {
public:
    ColorBlastInfoPopupViewModel(ColorBlastStarter& starter, IStorageModel& storage)
        : _starter(starter), _storage(storage) {
        // Sent from the constructor, so once for each time the popup is created.
        starter.Report(Events::ColorBlastInfoOpened);
    }

    void Click() {
        _starter.Report(Events::ColorBlastInfoStartButtonClicked);
        Start();
    }

    /// There is no declining an event: closing its announcement starts it too.
    void ClickClose() { Start(); }

    std::vector<std::string> Colors() const { return _starter.Colors(); }

private:
    void Start() {
        // The event may have ended since the announcement opened; there is then nothing to start.
        if (!_starter.HasEvent()) {
            Close();
            return;
        }
        // Reported ahead of the rules, although the event itself is started by StartAndOpenWindow,
        // which may come a popup later.
        _starter.Report(Events::ColorBlastEventStarted);
        const int timesShown = _storage.LoadInt(HowItWorksStorageKey);
        // Counts of 0 and 1 show the rules and are saved as 1 and 2; from 2 on the window opens
        // directly.
        if (timesShown >= HowItWorksShownMaxCount)
            return _starter.StartAndOpenWindow();
        // Saved before the rules open, so a showing counts even if the player leaves without
        // pressing the button.
        _storage.SaveInt(HowItWorksStorageKey, timesShown + 1);
        // The false says that the window is not open yet, so the button in the rules will start
        // the event.
        CreateSubView(ViewNames::ColorBlastHowItWorksPopup, std::make_shared<ColorBlastHowItWorksPayload>(false));
    }

    ColorBlastStarter& _starter;
    IStorageModel& _storage;
};

/// Each style gets a colour in turn, and again from the first when there are more styles than colours.
void ShowColors(const Engine::Refs<BaseStyle>& styles, const std::vector<std::string>& colors, std::size_t first = 0) {
    // Without an event there are no colours, and the remainder below would divide by zero. The
    // styles keep the look they had.
    if (colors.empty())
        return;
    for (std::size_t index = 0; index < styles.size(); ++index)
        styles[index].SetStyle(colors[(first + index) % colors.size()]);
}

class ColorBlastInfoPopupView final : public Plinthos::ViewBehaviour<ColorBlastInfoPopupViewModel> {
    void OnViewModelSet() override {
        SmartBind(_continue->Clicked, &ColorBlastInfoPopupViewModel::Click);
        SmartBind(_close->Clicked, &ColorBlastInfoPopupViewModel::ClickClose);
        ShowColors(_hammer, Model().Colors());
    }

    Engine::Refs<BaseStyle> _hammer{this, "hammer"};

    Engine::Ref<Engine::Button> _continue{this, "continue"};
    Engine::Ref<Engine::Button> _close{this, "close"};
};

class ColorBlastHowItWorksViewModel final : public Plinthos::ViewModel {
public:
    ColorBlastHowItWorksViewModel(std::shared_ptr<ColorBlastHowItWorksPayload> payload, ColorBlastStarter& starter)
        : _isWindowOpen(payload->IsOpenColorBlastWindow), _starter(starter) {
        starter.Report(Events::ColorBlastHowItWorksOpened);
    }

    std::vector<std::string> Colors() const { return _starter.Colors(); }

    void OnClick() {
        _starter.Report(Events::ColorBlastHowItWorksButtonClicked);
        // Two reasons just to close: the rules were opened from the window, which is already
        // there, or the event ended while they were being read. The second check is what
        // StartAndOpenWindow relies on.
        if (_isWindowOpen || !_starter.HasEvent())
            Close();
        else
            _starter.StartAndOpenWindow();
    }

private:
    bool _isWindowOpen;
    ColorBlastStarter& _starter;
};

class ColorBlastHowItWorksView final : public Plinthos::ViewBehaviour<ColorBlastHowItWorksViewModel> {
    void OnViewModelSet() override {
        SmartBind(_ok->Clicked, &ColorBlastHowItWorksViewModel::OnClick);
        const std::vector<std::string> colors = Model().Colors();
        // The last of the row stands in front, in the first colour.
        ShowColors(_hammers, colors, 1);
        ShowColors(_smashHammer, colors);
        ShowColors(_smashedTile, colors);
    }

    Engine::Ref<Engine::Button> _ok{this, "ok"};
    Engine::Refs<BaseStyle> _hammers{this, "hammer"};
    Engine::Refs<BaseStyle> _smashHammer{this, "smashHammer"};
    Engine::Refs<BaseStyle> _smashedTile{this, "tile"};
};

class ColorBlastLobbyStep final : public ILobbyStep {
public:
    ColorBlastLobbyStep(IColorBlastService& service, IProceduralAnimationService& flyOuts,
                        Plinthos::IViewManager& views)
        : _service(service), _flyOuts(flyOuts), _views(views) {}

    LobbyStep Step() const override { return LobbyStep::ColorBlast; }

    Helmsa::Promise<> Run() override {
        const std::shared_ptr<ColorBlast> event = _service.MetaEvent();
        // With no event, or one already past this state, the step ends at once and shows nothing.
        if (!event || event->StateType().Value() != ColorBlastEventStateType::ReadyToStart)
            co_return;
        // Flights still in the air are stopped before the popup covers the lobby.
        _flyOuts.StopAnimation();
        // The step does not end until the announcement does.
        co_await _views.OpenAndWait(LayerNames::PopupLayer, ViewNames::ColorBlastInfoPopup);
    }

private:
    IColorBlastService& _service;
    IProceduralAnimationService& _flyOuts;
    Plinthos::IViewManager& _views;
};

} // namespace

void InstallColorBlastStartPopups(Plinthos::Installer& installer) {
    // Bound as itself, since both view models ask for the class directly; the lobby step is bound
    // under the interface it serves.
    installer.FastBind<ColorBlastStarter>();
    installer.FastBind<ColorBlastLobbyStep>().ForServices<ILobbyStep>();
    installer.InstallView<ColorBlastInfoPopupView>(ViewNames::ColorBlastInfoPopup);
    installer.InstallView<ColorBlastHowItWorksView>(ViewNames::ColorBlastHowItWorksPopup);
}

} // namespace Corvantis::Tessary
