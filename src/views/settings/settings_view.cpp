// The settings popup: four switches, a choice of backgrounds, support, and a panel of legal links.
#include "core/application/application_service.h"
#include "core/ui/buttons/toggle_button.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/backgrounds/game_backgrounds_icon_item.h"
#include "views/settings/settings_view_model.h"

namespace Corvantis::Tessary {
namespace {

using Engine::Button;
using Engine::Node;
using Engine::Ref;

// Connects the controls of the settings popup to its view model and keeps no settings of its own.
// On setup it fills the switches from the current state, binds the controls, and then follows the
// selected background to show or hide the row of icons. Presses go to the view model, except that
// the legal panel is opened and closed right here. The notification switch is the one whose
// handler waits for an answer and writes it back. A separate component in the same popup module
// fills in the application's version.
class SettingsPopUpView final : public Plinthos::ViewBehaviour<SettingsPopUpViewModel> {
    void OnViewModelSet() override {
        BindToggles();
        BindButtons();
        SmartBind(Model().SelectedBackgroundItem(), &SettingsPopUpView::ShowBackgrounds);
    }

    void BindToggles() {
        const ISettingsService& settings = Model().Settings();
        // The switches get their values before their handlers are bound. A handler bound earlier
        // could take this setup for a press, and so report it and write the setting again.
        _sound->SetValue(settings.IsEnabledAudioFx());
        _music->SetValue(settings.IsEnabledAudioMusic());
        _haptic->SetValue(settings.IsEnabledHaptic());
        _notifications->SetValue(Model().IsEnableNotifications());

        SmartBind(_sound->OnChanged, &SettingsPopUpViewModel::OnChangedAudioFx);
        SmartBind(_music->OnChanged, &SettingsPopUpViewModel::OnChangedAudioMusic);
        SmartBind(_haptic->OnChanged, &SettingsPopUpViewModel::OnChangedHaptic);
        // Goes to a method of the view, unlike the three above, because the result has to come
        // back to the switch.
        SmartBind(_notifications->OnChanged, &SettingsPopUpView::OnChangedNotification);
        // A binding and not a single read, so the row follows if the answer changes while the
        // popup is open.
        SmartBind(settings.HapticConfigurable(), [this](bool isShown) { _hapticRow->SetActive(isShown); });
    }

    void BindButtons() {
        SmartBind(_close->Clicked, [this] { Model().Close(); });
        SmartBind(_support->Clicked, &SettingsPopUpViewModel::OnClickSupport);
        SmartBind(_legal->Clicked, [this] { _legalPanel->SetActive(true); });
        SmartBind(_closeLegal->Clicked, [this] { _legalPanel->SetActive(false); });
        SmartBind(_terms->Clicked, &SettingsPopUpViewModel::OnClickTerms);
        SmartBind(_policy->Clicked, &SettingsPopUpViewModel::OnClickPolicy);
        SmartBind(_privacyChoices->Clicked, &SettingsPopUpViewModel::OnClickPrivacyChoices);
        // The empty id means that no background is picked out in advance, whereas the icons below
        // pass the id of their own item.
        SmartBind(_moreBackgrounds->Clicked, [this] { Model().OpenGameBackgroundsPopup({}); });
        for (GameBackgroundsIconItem* icon : _icons)
            SmartBind(icon->OnClick,
                      [this](const GameBackgroundItem* item) { Model().OpenGameBackgroundsPopup(item->Id); });
    }

    // The switch has already moved when this runs. If the user turns it on and the request is
    // refused, the answer is false and the switch goes back to off; if it is granted, the same
    // value is written once more.
    Helmsa::Promise<> OnChangedNotification(bool value) {
        const bool isOn = co_await Model().OnChangedNotification(value);
        _notifications->SetValue(isOn);
    }

    void ShowBackgrounds(const GameBackgroundItem* selected) {
        // Without a selected background the whole row is hidden, and the early return keeps the
        // icons from being filled around a null item.
        _backgrounds->SetActive(selected != nullptr);
        if (!selected)
            return;
        // The items are fetched anew on every change of the selection, because the neighbours
        // change with it.
        ShowBackgroundIcons(_icons, Model().GetGameBackgroundItems(), selected);
    }

    Ref<ToggleButton> _sound{this, "sound"};
    Ref<ToggleButton> _music{this, "music"};
    Ref<ToggleButton> _haptic{this, "haptic"};
    Ref<ToggleButton> _notifications{this, "notifications"};
    // Hidden as a whole, so that the switch does not leave the rest of its row behind.
    Ref<Node> _hapticRow{this, "hapticRow"};
    Ref<Button> _close{this, "close"};
    Ref<Button> _support{this, "support"};
    Ref<Button> _legal{this, "legal"};
    // Whether the legal links are open is kept only in this node's active state.
    Ref<Node> _legalPanel{this, "legalPanel"};
    Ref<Button> _closeLegal{this, "closeLegal"};
    Ref<Button> _terms{this, "terms"};
    Ref<Button> _policy{this, "policy"};
    Ref<Button> _privacyChoices{this, "privacyChoices"};
    Ref<Node> _backgrounds{this, "backgrounds"};
    // Takes several icons under one name; the loop in BindButtons and the call in ShowBackgrounds
    // work on however many there are.
    Engine::Refs<GameBackgroundsIconItem> _icons{this, "background"};
    Ref<Button> _moreBackgrounds{this, "moreBackgrounds"};
};

class VersionLabel final : public Engine::Component {
public:
    // The version is read once and kept as a string, so the service is not needed after
    // construction.
    explicit VersionLabel(IApplicationService& application) : _version(application.Version()) {}

private:
    // Not on creation, where the label would take its key up again without the version.
    void OnStart() override { _label->SetKey(*_key, {_version}); }

    std::string _version;
    Ref<Engine::Label> _label{this, "label"};
    // Key of the localised text; the version goes with it as its only argument.
    Engine::Param<std::string> _key{this, "key", "SETTINGS_VERSION"};
};

} // namespace

void InstallSettingsPopup(Plinthos::Installer& installer) {
    // The label is a component and not a view, so it is installed by type, without a view name.
    installer.InstallComponent<VersionLabel>();
    installer.InstallView<SettingsPopUpView>(ViewNames::Settings);
}

} // namespace Corvantis::Tessary
