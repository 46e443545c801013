// The ribbon of a level's popups, which takes its colour and its mark from the level's difficulty.
#include "core/ui/styles/style_setter.h"
#include "engine/ui/image.h"
#include "models/difficulty/difficulty.h"
#include "models/game/game_model.h"
#include "models/levels/levels.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

class RibbonHeaderViewModel final : public Plinthos::ViewModel {
public:
    RibbonHeaderViewModel(ILevelModel& levelModel, IGameModel& gameModel, ILevelDifficultyService& difficultyService)
        : _levelModel(levelModel), _gameModel(gameModel), _difficultyService(difficultyService) {}

    /// Of the level being played, or else of the one that would be.
    int Difficulty() const {
        if (const auto played = _gameModel.CurrentLevel().Value())
            return played->Difficulty;
        const LevelTuplePtr next = _levelModel.CurrentLevel().Value();
        return next ? next->GetLevelByGlobalDifficulty(_difficultyService.GetGlobalDifficulty()).Difficulty : 0;
    }

private:
    ILevelModel& _levelModel;
    IGameModel& _gameModel;
    ILevelDifficultyService& _difficultyService;
};

class RibbonHeaderView final : public Plinthos::ViewBehaviour<RibbonHeaderViewModel> {
    void OnViewModelSet() override {
        const std::string difficulty = std::to_string(Model().Difficulty());
        const SpritePtr* mark = _markSprites->Find(difficulty);
        // A level file may hold any number; one that the ribbon does not know leaves it plain.
        if (auto* styleSetter = GetNode().Get<StyleSetter>(); styleSetter && mark)
            styleSetter->SetStyle(difficulty);
        _markImage->SetSprite(mark ? *mark : nullptr);
        _markImage->SetColor(_markImage->GetSprite() ? Color::White() : Color::Clear());
    }

    Param<StyleTable<SpritePtr>> _markSprites{this, "markSprites"};
    Ref<Image> _markImage{this, "mark"};
};

} // namespace

void InstallRibbonHeader(Plinthos::Installer& installer) {
    installer.InstallView<RibbonHeaderView>();
}

} // namespace Corvantis::Tessary
