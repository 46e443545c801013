// Tells of a newer version. A critical one cannot be dismissed.
#include "core/ui/styles/style_setter.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "models/app_updater/app_updater.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

// Neither click does any work here: both are handed on through OnClick and OnClose, and the popup
// neither installs an update nor closes itself in this class.
class AppUpdatePopupViewModel final : public Plinthos::ViewModel, public IAppUpdatePopupViewModel {
public:
    explicit AppUpdatePopupViewModel(IAppUpdaterService& updater) : _updater(updater) {}

    // Reads the value at the moment of the call. Only CriticallyIncompatible counts as critical,
    // and whatever else the updater reports is shown as a minor update.
    bool IsCritical() const { return _updater.Compatibility().Value() == VersionCompatibility::CriticallyIncompatible; }
    void Click() { OnClick(); }
    void ClickClose() { OnClose(); }

private:
    IAppUpdaterService& _updater;
};

class AppUpdatePopupView final : public Plinthos::ViewBehaviour<AppUpdatePopupViewModel> {
    void OnViewModelSet() override {
        SmartBind(_apply->Clicked, &AppUpdatePopupViewModel::Click);
        SmartBind(_close->Clicked, &AppUpdatePopupViewModel::ClickClose);

        // Asked once, so a verdict that changes while the popup is open does not change its look.
        const bool isCritical = Model().IsCritical();
        // Hiding this button is what holds the player in a critical popup, because ClickClose does
        // not look at IsCritical itself.
        _close->SetActive(!isCritical);
        _style->SetStyle(isCritical ? "Critical" : "Minor");
        _header->SetKey(isCritical ? "APP_UPDATER_HEADER_CRITICAL" : "APP_UPDATER_HEADER_COMMON");
        _description->SetKey(isCritical ? "APP_UPDATER_DESCRIPTION_CRITICAL" : "APP_UPDATER_DESCRIPTION_COMMON");
    }

    Engine::Ref<Engine::Button> _apply{this, "apply"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Label> _header{this, "title"};
    Engine::Ref<Engine::Label> _description{this, "description"};
    Engine::Ref<StyleSetter> _style{this, "style"};
};

} // namespace

void InstallAppUpdatePopup(Plinthos::Installer& installer) {
    installer.InstallView<AppUpdatePopupView>(ViewNames::AppUpdater);
}

} // namespace Corvantis::Tessary
