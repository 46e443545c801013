// The player's portrait in the lobby's header, which leads to the profile once there is one.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/profile_events.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "models/profile/profile.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

// Shows the stored avatar on a button and opens the profile popup when it is clicked. Visibility
// and picture are both bound to the profile service, so an unlock or a newly saved avatar shows up
// without a call to refresh.
class HeaderAvatarViewModel final : public Plinthos::ViewModel {
public:
    HeaderAvatarViewModel(IPlayerProfileService& profile, IAnalyticsService& analytics, IPlayerAvatarService& avatars)
        : _profile(profile), _analytics(analytics), _avatars(avatars) {}

    Helmsa::IBindable<bool> IsAvailable() const { return _profile.ProfileUpdateUnlocked(); }

    Helmsa::IBindable<Engine::SpritePtr> CurrentAvatar() const {
        // The conversion captures this view model, so the bindable must not be used after it is
        // gone.
        return _profile.PlayerAvatarId().ConvertTo(
            [this](const std::string& id) { return _avatars.GetAvatarSprite(id); });
    }

    void OnClick() {
        _analytics.FireEvent(Events::AvatarPressed());
        OpenView(LayerNames::PopupLayer, ViewNames::ProfilePopup);
    }

private:
    IPlayerProfileService& _profile;
    IAnalyticsService& _analytics;
    IPlayerAvatarService& _avatars;
};

class HeaderAvatarView final : public Plinthos::ViewBehaviour<HeaderAvatarViewModel> {
    void OnViewModelSet() override {
        SmartBind(_button->Clicked, &HeaderAvatarViewModel::OnClick);
        // Hides the whole view and not just the button. The binding must stay alive while the view
        // is inactive, or nothing would bring it back.
        SmartBind(Model().IsAvailable(), [this](bool isAvailable) { SetActive(isAvailable); });
        SmartBind(Model().CurrentAvatar(), [this](const Engine::SpritePtr& avatar) { _image->SetSprite(avatar); });
    }

    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<Engine::Image> _image{this, "portrait"};
};

} // namespace

void InstallHeaderAvatar(Plinthos::Installer& installer) {
    // Takes no view name, unlike the popups, which are opened by theirs.
    installer.InstallView<HeaderAvatarView>();
}

} // namespace Corvantis::Tessary
