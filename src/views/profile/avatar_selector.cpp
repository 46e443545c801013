// The grid of avatars, over the profile popup. It answers with the id of the chosen one.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/profile_events.h"
#include "core/ui/decor/avatar_component.h"
#include "core/view_management/result_view_model.h"
#include "core/view_management/view_names.h"
#include "helmsa/mutable.h"
#include "models/profile/profile.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

// Shows the available avatars as a grid and hands one id back through the result payload. A click
// changes only _currentAvatar, to which every cell is bound, so one change both clears the old
// mark and sets the new one. Nothing is written to the profile here; what becomes of the id is up
// to whoever opened the popup.
class AvatarSelectorViewModel final : public ResultViewModel<std::string> {
public:
    AvatarSelectorViewModel(std::shared_ptr<ResultViewPayload<std::string>> payload, IPlayerProfileService& profile,
                            IAnalyticsService& analytics, IPlayerAvatarService& avatars)
        : ResultViewModel(std::move(payload)), _profile(profile), _analytics(analytics), _avatars(avatars),
          _currentAvatar(profile.PlayerAvatarId().Value()) {}

    Helmsa::IBindable<std::string> CurrentAvatar() const { return _currentAvatar; }

    std::vector<std::pair<std::string, Engine::SpritePtr>> GetAvailableAvatars() const {
        std::vector<std::pair<std::string, Engine::SpritePtr>> available;
        // The order of the profile's list is kept and becomes the order of the cells.
        for (const std::string& id : _profile.GetAvatars())
            available.emplace_back(id, _avatars.GetAvatarSprite(id));
        return available;
    }

    void OnAvatarClicked(const std::string& id) { _currentAvatar.SetValue(id); }

    void OnSave() {
        _analytics.FireEvent(Events::AvatarModelOkayPressed(_profile.ProfileHasBeenSet(), _currentAvatar.Value()));
        CloseWithResult(_currentAvatar.Value());
    }

    void OnClose() {
        _analytics.FireEvent(Events::AvatarModalClosed(_profile.ProfileHasBeenSet()));
        // Closing gives an answer too, but with the stored id and not the clicked one: with a
        // stored and b clicked, the result is a.
        CloseWithResult(_profile.PlayerAvatarId().Value());
    }

private:
    void Initialize() override { _analytics.FireEvent(Events::AvatarModalOpened(_profile.ProfileHasBeenSet())); }

    IPlayerProfileService& _profile;
    IAnalyticsService& _analytics;
    IPlayerAvatarService& _avatars;
    // Starts as the stored id, so that the grid opens with the player's present avatar marked.
    Helmsa::Mutable<std::string> _currentAvatar;
};

class AvatarSelectorView final : public Plinthos::ViewBehaviour<AvatarSelectorViewModel> {
    void OnViewModelSet() override {
        SmartBind(_close->Clicked, &AvatarSelectorViewModel::OnClose);
        SmartBind(_save->Clicked, &AvatarSelectorViewModel::OnSave);
        // The list is read once, when the view model is set, so the grid does not follow later
        // changes to it.
        for (const auto& [id, picture] : Model().GetAvailableAvatars())
            AddCell(id, picture);
    }

    void AddCell(const std::string& id, const Engine::SpritePtr& picture) {
        auto& cell = _cell.Instantiate<AvatarComponent>(*_grid);
        cell.GetNode().SetName(id);
        // Must come before the bindings below, since both ask the cell for its AvatarId.
        cell.SetAvatarData(picture, id);
        SmartBind(cell.Clicked, [this](AvatarComponent& clicked) { Model().OnAvatarClicked(clicked.AvatarId()); });
        // Each cell compares for itself. When the choice goes from a to b, cell a gets false, cell
        // b gets true and the rest get false again. The lambda keeps a reference to the cell, so a
        // cell must not be removed while this binding lives.
        SmartBind(Model().CurrentAvatar(),
                  [&cell](const std::string& current) { cell.SetSelected(cell.AvatarId() == current); });
    }

    Engine::Prefab _cell{this, "avatarCell"};
    Engine::Ref<Engine::Node> _grid{this, "grid"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Button> _save{this, "save"};
};

} // namespace

void InstallAvatarSelector(Plinthos::Installer& installer) {
    installer.InstallView<AvatarSelectorView>(ViewNames::AvatarSelectorPopup);
}

} // namespace Corvantis::Tessary
