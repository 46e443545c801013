// What a popup about leaving a level says of its life: lost with it, or safe when the level's start took none, as
// under unlimited lives. Lives that turn unlimited later do not give the taken one back.
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "models/game/game_model.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

class LifeStakeViewModel final : public Plinthos::ViewModel {
public:
    explicit LifeStakeViewModel(IGameModel& game) : _game(game) {}

    bool IsLifeSafe() const { return !_game.IsLifeStaked(); }

private:
    IGameModel& _game;
};

/// `heart` shows the template's picture of a lost life, or `safeHeart`; `text`, where there is one, reads `lostKey`
/// or `safeKey`.
class LifeStakeView final : public Plinthos::ViewBehaviour<LifeStakeViewModel> {
    void OnViewModelSet() override {
        if (!_lostHeart) // a view built again keeps what its template drew
            _lostHeart = _heart->GetSprite();
        Show(Model().IsLifeSafe());
    }

    void Show(bool isSafe) {
        if (isSafe)
            _heart->SetSprite(*_safeHeart);
        else
            _heart->SetSprite(_lostHeart);
        if (_text)
            _text->SetKey(isSafe ? *_safeKey : *_lostKey);
    }

    Engine::Ref<Engine::Image> _heart{this, "heart"};
    Engine::OptionalRef<Engine::Label> _text{this, "text"};
    Engine::Param<std::string> _safeHeart{this, "safeHeart", "rewards/infinite_lives"};
    Engine::Param<std::string> _lostKey{this, "lostKey"};
    Engine::Param<std::string> _safeKey{this, "safeKey"};
    Engine::SpritePtr _lostHeart;
};

} // namespace

void InstallLifeStake(Plinthos::Installer& installer) {
    installer.InstallView<LifeStakeView>();
}

} // namespace Corvantis::Tessary
