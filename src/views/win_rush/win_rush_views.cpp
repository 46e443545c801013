// The win streak on screen: a panel before the level, a crown on the Play button, and the popup that explains it.
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "kestrow/progress_bar.h"
#include "models/win_rush/win_rush.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

#include <fmt/format.h>

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

// Shows the win streak in three views that share one view model. StreakView turns the streak into
// a bar, a lit step and boost counts; the panel and the popup call its OnViewModelSet() first and
// then bind their own buttons. The panel also records the streak as seen, and that record limits
// where the bar starts. The crown overlay stands apart and binds straight to the streak.
constexpr const char* WinRushInfo = "WinRushInfo";
constexpr float BarSeconds = 1;

/// The first node stands for a streak of 1.
void ShowOnly(const Engine::Refs<Engine::Node>& nodes, int streak) {
    // A streak of 0, or one above the number of nodes, matches no index and hides them all. With
    // three nodes and a streak of 2, index 1 alone is active.
    for (std::size_t index = 0; index < nodes.size(); ++index)
        nodes[index].SetActive(static_cast<int>(index) + 1 == streak);
}

class WinRushViewModel final : public Plinthos::ViewModel {
public:
    WinRushViewModel(IWinRushModel& model, IWinRushService& service) : _model(model), _service(service) {}

    Helmsa::IBindable<bool> Enabled() const { return _model.IsAvailable(); }
    Helmsa::IBindable<int> Streak() const { return _model.RushStreak(); }
    int LastSeenStreak() const { return _model.LastSeenStreak(); }

    void OnStreakShown() { _service.UpdateLastSeenStreak(); }
    void OnInfoClick() { OpenView(LayerNames::PopupLayer, WinRushInfo); }
    void OnCloseClick() { OpenView(LayerNames::PopupLayer, ViewNames::PlayStartPopup); }

private:
    IWinRushModel& _model;
    IWinRushService& _service;
};

class StreakView : public Plinthos::ViewBehaviour<WinRushViewModel> {
protected:
    void OnViewModelSet() override {
        // Starts at the lower value, so the bar can grow but does not begin above the streak: seen
        // 1 and now 3 starts at 1, seen 3 and now 1 starts at 1 too. It is set before the binding
        // because UpdateStreak() tweens from the bar's value.
        _bar->SetValue(static_cast<float>(std::min(Model().LastSeenStreak(), Model().Streak().Value())));
        SmartBind(Model().Streak(), &StreakView::UpdateStreak);
    }

private:
    // With no streak the first step is lit, as the one to reach.
    void UpdateStreak(int streak) {
        // Killed ahead of the early return, so an older tween neither moves the bar after the
        // streak is lost nor competes with the new one.
        _progressTween.Kill();
        _progress->SetText(fmt::format("{}/{}", streak, IWinRushModel::MaxStreak));
        ShowOnly(_highlights, std::max(streak, 1));
        // Without a streak there are no boosts to count.
        for (Engine::Label* amount : _amounts)
            amount->SetActive(streak >= 1);
        if (streak < 1)
            return;
        // Starting from the bar's present value lets a tween that was cut short carry on without a
        // jump.
        _progressTween = TweenValue(*this, _bar->Value(), static_cast<float>(streak), BarSeconds,
                                    [this](float value) { _bar->SetValue(value); });
        for (Engine::Label* amount : _amounts)
            amount->SetText(fmt::format("x{}", streak));
    }

    Engine::Refs<Engine::Node> _highlights{this, "highlight"};
    Engine::Ref<Shared::Kestrow::ProgressBar> _bar{this, "bar"};
    Engine::Ref<Engine::Label> _progress{this, "progress"};
    Engine::Refs<Engine::Label> _amounts{this, "bonus"};
    Engine::Tween _progressTween;
};

class WinRushPanelView final : public StreakView {
    void OnViewModelSet() override {
        StreakView::OnViewModelSet();
        SmartBind(Model().Enabled(), [this](bool isEnabled) { GetNode().SetActive(isEnabled); });
        SmartBind(_info->Clicked, &WinRushViewModel::OnInfoClick);
        // Comes after the base call, which needs the old LastSeenStreak() for the start of the
        // bar.
        Model().OnStreakShown();
    }

    Engine::Ref<Engine::Button> _info{this, "info"};
};

class WinRushInfoView final : public StreakView {
    void OnViewModelSet() override {
        StreakView::OnViewModelSet();
        SmartBind(_close->Clicked, &WinRushViewModel::OnCloseClick);
        SmartBind(_continue->Clicked, &WinRushViewModel::OnCloseClick);
    }

    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Button> _continue{this, "continue"};
};

class WinRushOverlayView final : public Plinthos::ViewBehaviour<WinRushViewModel> {
    void OnViewModelSet() override {
        // Takes the bare streak, with no lower limit of 1 as in StreakView, so at 0 no crown
        // shows.
        SmartBind(Model().Streak(), [this](int streak) { ShowOnly(_crowns, streak); });
        SmartBind(Model().Enabled(), [this](bool isEnabled) { GetNode().SetActive(isEnabled); });
    }

    Engine::Refs<Engine::Node> _crowns{this, "crown"};
};

} // namespace

void InstallWinRushViews(Plinthos::Installer& installer) {
    installer.InstallView<WinRushOverlayView>();
    installer.InstallView<WinRushPanelView>();
    installer.InstallView<WinRushInfoView>(WinRushInfo);
}

} // namespace Corvantis::Tessary
