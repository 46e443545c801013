// The switches and backgrounds of a running level. It stops nothing itself: the countdown waits under any popup.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/popup_events.h"
#include "core/analytics/events/settings_events.h"
#include "core/settings/settings_service.h"
#include "core/ui/buttons/toggle_button.h"
#include "core/view_management/view_names.h"
#include "models/backgrounds/game_backgrounds.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/backgrounds/game_backgrounds_icon_item.h"
#include "views/backgrounds/game_backgrounds_payload.h"
#include "views/pause/pause_popup_payload.h"

namespace Corvantis::Tessary {
namespace {

class PausePopupViewModel final : public Plinthos::ViewModel {
public:
    PausePopupViewModel(std::shared_ptr<PausePopupPayload> payload, ISettingsService& settings,
                        IGameBackgroundService& backgrounds, IAnalyticsService& analytics)
        : _payload(std::move(payload)), _settings(settings), _backgrounds(backgrounds), _analytics(analytics) {
        // Reads _payload and not the parameter, which has already been moved from at this point.
        analytics.FireEvent(Events::BasePopupShowEvent(ViewNames::PausePopup, _payload->Placement, _payload->OpenType));
    }

    // Read-only for the view. Changes have to go through the OnChanged handlers, which report them
    // as well as store them.
    const ISettingsService& Settings() const { return _settings; }
    auto SelectedBackgroundItem() const { return _backgrounds.SelectedBackgroundItem(); }
    auto GetGameBackgroundItems() const { return _backgrounds.GetCurrentAndNeighbourItems(1); }

    // Does the same as OnCloseClicked. The two are kept apart so that the events tell which button
    // was used.
    void OnContinueClicked() {
        Report("continue");
        Close();
    }

    void OnCloseClicked() {
        Report("close");
        Close();
    }

    // Does not call Close() itself. QuitPopup opens in the popup layer, and its close button opens
    // PausePopup there anew, with QuitPopup as the placement.
    void OnQuitClicked() {
        Report("quit");
        OpenView(LayerNames::PopupLayer, ViewNames::QuitPopup);
    }

    // The three switch handlers share one pattern: report the new position as the status text,
    // then store it in the settings.
    void OnChangedAudioFx(bool isOn) {
        Report("sound", Events::SwitchText(isOn));
        _settings.SetEnableAudioFX(isOn);
    }

    void OnChangedAudioMusic(bool isOn) {
        Report("music", Events::SwitchText(isOn));
        _settings.SetEnableAudioMusic(isOn);
    }

    void OnChangedHaptic(bool isOn) {
        Report("haptic", Events::SwitchText(isOn));
        _settings.SetEnableHaptic(isOn);
    }

    // The item id is empty when the "more" button was tapped, and names the tapped background when
    // an icon was. The payload also names PausePopup as the place it was opened from.
    void OpenGameBackgroundsPopup(std::string itemId) {
        Report("background_screen_open");
        CreateSubView(ViewNames::GameBackgroundsPopup,
                      std::make_shared<GameBackgroundsPayload>(std::move(itemId), ViewNames::PausePopup));
    }

private:
    // The buttons and switches all report through here, so each action carries the placement and
    // open type this popup was opened with. The status stays empty except for the three switches.
    void Report(const std::string& action, const std::string& status = {}) {
        _analytics.FireEvent(
            Events::PausePopupAction(ViewNames::PausePopup, _payload->Placement, action, _payload->OpenType, status));
    }

    // Kept for the whole life of the popup, because Report reads the placement and open type from
    // it at every action.
    std::shared_ptr<PausePopupPayload> _payload;
    ISettingsService& _settings;
    IGameBackgroundService& _backgrounds;
    IAnalyticsService& _analytics;
};

class PausePopupView final : public Plinthos::ViewBehaviour<PausePopupViewModel> {
    void OnViewModelSet() override {
        const ISettingsService& settings = Model().Settings();
        // The switches take their stored values before their handlers are bound below. In the
        // other order, setting a value could be reported as a tap by the player and written back
        // to the settings.
        _sound->SetValue(settings.IsEnabledAudioFx());
        _music->SetValue(settings.IsEnabledAudioMusic());
        _haptic->SetValue(settings.IsEnabledHaptic());
        SmartBind(_sound->OnChanged, &PausePopupViewModel::OnChangedAudioFx);
        SmartBind(_music->OnChanged, &PausePopupViewModel::OnChangedAudioMusic);
        SmartBind(_haptic->OnChanged, &PausePopupViewModel::OnChangedHaptic);
        // Bound rather than read once, so the row can follow a change while the popup is open.
        // Only the row's visibility depends on it; the haptic switch inside keeps its value.
        SmartBind(settings.HapticConfigurable(), [this](bool hasHaptics) { _hapticRow->SetActive(hasHaptics); });

        SmartBind(_continue->Clicked, &PausePopupViewModel::OnContinueClicked);
        SmartBind(_quit->Clicked, &PausePopupViewModel::OnQuitClicked);
        SmartBind(_close->Clicked, &PausePopupViewModel::OnCloseClicked);

        SmartBind(_moreBackgrounds->Clicked, [this] { Model().OpenGameBackgroundsPopup({}); });
        // The id is copied into a by-value parameter, so the popup that opens does not depend on
        // the item staying alive.
        for (GameBackgroundsIconItem* icon : _icons)
            SmartBind(icon->OnClick,
                      [this](const GameBackgroundItem* item) { Model().OpenGameBackgroundsPopup(item->Id); });
        SmartBind(Model().SelectedBackgroundItem(), &PausePopupView::ShowBackgrounds);
    }

    // Null means that no background is selected. The whole block is then hidden, but
    // ShowBackgroundIcons is still called and receives the null. The items are asked for again at
    // each call, so the icons follow the new selection.
    void ShowBackgrounds(const GameBackgroundItem* selected) {
        _backgrounds->SetActive(selected != nullptr);
        ShowBackgroundIcons(_icons, Model().GetGameBackgroundItems(), selected);
    }

    Engine::Ref<ToggleButton> _sound{this, "sound"};
    Engine::Ref<ToggleButton> _music{this, "music"};
    Engine::Ref<ToggleButton> _haptic{this, "haptic"};
    Engine::Ref<Engine::Node> _hapticRow{this, "hapticRow"};
    Engine::Ref<Engine::Node> _backgrounds{this, "backgrounds"};
    Engine::Refs<GameBackgroundsIconItem> _icons{this, "background"};
    Engine::Ref<Engine::Button> _moreBackgrounds{this, "moreBackgrounds"};
    Engine::Ref<Engine::Button> _continue{this, "continue"};
    Engine::Ref<Engine::Button> _quit{this, "quit"};
    Engine::Ref<Engine::Button> _close{this, "close"};
};

} // namespace

void InstallPausePopup(Plinthos::Installer& installer) {
    installer.InstallView<PausePopupView>(ViewNames::PausePopup);
}

} // namespace Corvantis::Tessary
