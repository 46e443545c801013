// Where the player chooses a nickname and an avatar. The lobby opens it by itself until they have a nickname.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/profile_events.h"
#include "core/view_management/result_view_model.h"
#include "core/view_management/view_names.h"
#include "engine/scene/random.h"
#include "engine/ui/controls/text_input.h"
#include "helmsa/mutable.h"
#include "models/levels/levels.h"
#include "models/lobby/lobby_step.h"
#include "models/profile/profile.h"
#include "platform/backend/protocol.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

// Lets the player edit a nickname and an avatar on local copies, and writes to the profile service
// only on the way out. Saving stores both, while closing stores just the nickname. The avatar is
// chosen in a sub view that answers through a callback. The lobby step opens this popup and waits
// for it while no nickname is stored, so both ways out have to leave one behind.
class PlayerProfileViewModel final : public Plinthos::ViewModel {
public:
    PlayerProfileViewModel(IPlayerProfileService& profile, IAnalyticsService& analytics, IPlayerAvatarService& avatars,
                           Engine::Random& random)
        : _profile(profile), _analytics(analytics), _avatars(avatars), _currentAvatar(profile.PlayerAvatarId().Value()),
          _previewNickname(profile.PlayerNickname().Value()) {
        // Made up once, so the name shown in the input is the very one that ClickClose stores.
        if (_previewNickname.empty())
            _previewNickname = BackendApi::DefaultNickname(random.Range(1, 999));
        // Gives the portrait something to show, in the local copy only. The second test is needed
        // because front() requires at least one element.
        if (_currentAvatar.Value().empty() && !profile.GetAvatars().empty())
            _currentAvatar.SetValue(profile.GetAvatars().front());
    }

    /// The stored nickname, or else one made up to start from.
    const std::string& PreviewNickname() const { return _previewNickname; }

    Helmsa::IBindable<Engine::SpritePtr> CurrentAvatar() const {
        return _currentAvatar.ConvertTo([this](const std::string& id) { return _avatars.GetAvatarSprite(id); });
    }

    void ClickSave(const std::string& nickname) {
        // Sent before the setters, so that ProfileHasBeenSet still describes the profile as it was
        // before this save.
        _analytics.FireEvent(Events::NicknameModalSavePressed(_profile.ProfileHasBeenSet(), _currentAvatar.Value()));
        // A cleared input falls back to the preview: a player stored as Ann who empties the field
        // and saves is still Ann.
        _profile.SetNickname(nickname.empty() ? _previewNickname : nickname);
        _profile.SetAvatarId(_currentAvatar.Value());
        Close();
    }

    // Closing takes the made-up nickname too, or the lobby would ask again at every visit.
    void ClickClose() {
        _analytics.FireEvent(Events::NicknameModalClosed(_profile.ProfileHasBeenSet()));
        // Text typed into the input is not read here. If a nickname was already stored, the
        // preview equals it and the same value is written back.
        _profile.SetNickname(_previewNickname);
        Close();
    }

    void ClickEdit() {
        // Changes the local copy alone, and the portrait follows through its binding. The selector
        // answers on closing as well as on saving, so this runs in both cases. It captures this
        // view model, which must therefore outlive the sub view.
        const auto choose = [this](std::string id) { _currentAvatar.SetValue(std::move(id)); };
        CreateSubView(ViewNames::AvatarSelectorPopup, std::make_shared<ResultViewPayload<std::string>>(choose));
    }

private:
    void OnOpenedInternal() override {
        _analytics.FireEvent(Events::NicknameModalOpened(_profile.ProfileHasBeenSet()));
    }

    IPlayerProfileService& _profile;
    IAnalyticsService& _analytics;
    IPlayerAvatarService& _avatars;
    /// Not stored until the player saves.
    Helmsa::Mutable<std::string> _currentAvatar;
    std::string _previewNickname;
};

class PlayerProfileView final : public Plinthos::ViewBehaviour<PlayerProfileViewModel> {
    void OnViewModelSet() override {
        _input->SetText(Model().PreviewNickname());
        // Judges single characters only. An empty nickname is dealt with in ClickSave.
        _input->Validator = BackendApi::IsNicknameCharacter;
        SmartBind(_close->Clicked, &PlayerProfileViewModel::ClickClose);
        // The text is read at the moment of the click; the view model does not follow the typing.
        SmartBind(_ok->Clicked, [this] { Model().ClickSave(_input->Text()); });
        SmartBind(_edit->Clicked, &PlayerProfileViewModel::ClickEdit);
        SmartBind(Model().CurrentAvatar(), [this](const Engine::SpritePtr& avatar) { _avatar->SetSprite(avatar); });
    }

    Engine::Ref<Engine::TextInput> _input{this, "nickname"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Button> _ok{this, "ok"};
    Engine::Ref<Engine::Button> _edit{this, "edit"};
    Engine::Ref<Engine::Image> _avatar{this, "portrait"};
};

class ProfileLobbyStep final : public ILobbyStep {
public:
    ProfileLobbyStep(IPlayerProfileService& profile, ILevelModel& level, Plinthos::IViewManager& views)
        : _profile(profile), _level(level), _views(views) {}

    LobbyStep Step() const override { return LobbyStep::Profile; }

    Helmsa::Promise<> Run() override {
        // With an unlock level of 10 the popup stays away at level 9 and opens at level 10. When
        // either test fails the step ends at once, and otherwise it lasts until the wait for the
        // popup is over.
        if (_profile.PlayerNickname().Value().empty() && _level.CurrentLevelNumber() >= _profile.UnlockLevel().Value())
            co_await _views.OpenAndWaitOrLog(LayerNames::PopupLayer, ViewNames::ProfilePopup,
                                             "Profile popup wasn't opened!");
    }

private:
    IPlayerProfileService& _profile;
    ILevelModel& _level;
    Plinthos::IViewManager& _views;
};

} // namespace

void InstallProfilePopup(Plinthos::Installer& installer) {
    installer.InstallView<PlayerProfileView>(ViewNames::ProfilePopup);
    // Bound by its interface, so that it can be run as a lobby step without its type being known
    // outside.
    installer.FastBind<ProfileLobbyStep>().ForServices<ILobbyStep>();
}

} // namespace Corvantis::Tessary
