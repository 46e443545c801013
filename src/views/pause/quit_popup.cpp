// Asks before the player leaves a running level.
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "models/ads/ads.h"
#include "models/game/game_service.h"
#include "models/game/level_forfeit.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/pause/pause_popup_payload.h"

namespace Corvantis::Tessary {
namespace {

class QuitPopupViewModel final : public Plinthos::ViewModel {
public:
    QuitPopupViewModel(IGameService& game, ILevelForfeit& forfeit, IAdService& ads)
        : _game(game), _forfeit(forfeit), _ads(ads) {}

    // The view calls this because the panel has to be placed inside its window node. The banner is
    // hidden only when there is something to lose; otherwise it is left as it was. Both ways back,
    // OnStayClicked and OnCloseClicked, call ShowBanner without checking which case it was.
    void TryShowMissOut(Engine::Node& container) {
        if (!_forfeit.IsAnythingAtStake())
            return;
        _ads.HideBanner();
        CreateSubView(ViewNames::MissOutPopup, container);
    }

    void OnStayClicked() {
        // While QuitGame is running, all three buttons do nothing, so the player cannot return to
        // a level that is already being left.
        if (_quitting.IsPending())
            return;
        _ads.ShowBanner();
        Close();
    }

    void OnExitClicked() {
        if (_quitting.IsPending())
            return;
        // _quitting is empty until the first exit tap, so IncreaseEvents runs at most once per
        // popup. A tap after a failed attempt only calls QuitGame again.
        if (!_quitting) // a quit that failed has paid already
            _forfeit.IncreaseEvents();
        _quitting = _game.QuitGame();
    }

    // Leads back to the pause popup and not to the level. The new payload names QuitPopup as the
    // placement, so the pause popup's events show where the player came from.
    void OnCloseClicked() {
        if (_quitting.IsPending())
            return;
        _ads.ShowBanner();
        OpenView(LayerNames::PopupLayer, ViewNames::PausePopup,
                 std::make_shared<PausePopupPayload>(ViewNames::QuitPopup, OpenType::Click));
    }

private:
    IGameService& _game;
    ILevelForfeit& _forfeit;
    IAdService& _ads;
    Helmsa::Promise<> _quitting;
};

class QuitPopupView final : public Plinthos::ViewBehaviour<QuitPopupViewModel> {
    void OnViewModelSet() override {
        SmartBind(_stay->Clicked, &QuitPopupViewModel::OnStayClicked);
        SmartBind(_quit->Clicked, &QuitPopupViewModel::OnExitClicked);
        SmartBind(_close->Clicked, &QuitPopupViewModel::OnCloseClicked);
        Model().TryShowMissOut(_window);
    }

    Engine::Ref<Engine::Button> _stay{this, "stay"};
    Engine::Ref<Engine::Button> _quit{this, "quit"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Node> _window{this, "window"};
};

} // namespace

void InstallQuitPopup(Plinthos::Installer& installer) {
    installer.InstallView<QuitPopupView>(ViewNames::QuitPopup);
}

} // namespace Corvantis::Tessary
