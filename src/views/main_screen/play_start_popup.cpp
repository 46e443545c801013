// The last stop before a level, where the player picks the boosts to take into it.
#include "core/application/work_priority_queue.h"
#include "core/localization/localization_model.h"
#include "core/ui/styles/style_setter.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "helmsa/mutable.h"
#include "models/difficulty/difficulty.h"
#include "models/game/game_service.h"
#include "models/levels/levels.h"
#include "models/race/race_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/lives/out_of_lives_popup.h"

namespace Corvantis::Tessary {
namespace {

class PlayStartPopupViewModel final : public Plinthos::ViewModel {
public:
    PlayStartPopupViewModel(IGameService& game, ILevelModel& levels, ILocalizationModel& localization,
                            ILevelDifficultyService& difficulty, IRaceService& race, IWorkPriorityQueue& queue)
        : _game(game), _levels(levels), _localization(localization), _difficulty(difficulty), _race(race),
          _queue(queue) {}

    Helmsa::IBindable<bool> PlayButtonInteractable() const { return _canStart; }
    std::string Header() const { return _localization.Format("START_HEADER", _levels.CurrentLevelNumber()); }

    int Difficulty() const {
        return _levels.CurrentLevel().Value()->GetLevelByGlobalDifficulty(_difficulty.GetGlobalDifficulty()).Difficulty;
    }

    void TryShowRaceStatus(Engine::Node& container) {
        if (_race.State().Value() == RaceState::InProcess)
            CreateSubView(ViewNames::RaceStatusPopup, container);
    }

    Helmsa::Promise<> OnStartClicked() {
        _canStart.SetValue(false);
        const Helmsa::ScopeExit answered([this] { _canStart.SetValue(true); });
        if (_game.CanPlay(true))
            _queue.Clear();
        if (co_await _game.StartGameOnCurrentLevel(true))
            co_return;
        // A sub-view ends with its parent, so the callback can hold on to this.
        CreateSubView(ViewNames::OutOfLivesPopup,
                      std::make_shared<OutOfLivesPopupPayload>(OutOfLivesPopupKeys::HeaderMain, "lobby",
                                                               [this] { OnStartClicked(); }));
    }

private:
    IGameService& _game;
    ILevelModel& _levels;
    ILocalizationModel& _localization;
    ILevelDifficultyService& _difficulty;
    IRaceService& _race;
    IWorkPriorityQueue& _queue;
    Helmsa::Mutable<bool> _canStart{true};
};

class PlayStartPopupView final : public Plinthos::ViewBehaviour<PlayStartPopupViewModel> {
    void OnViewModelSet() override {
        SmartBind(_play->Clicked, &PlayStartPopupViewModel::OnStartClicked);
        SmartBind(_close->Clicked, &Plinthos::ViewModel::Close);
        SmartBind(Model().PlayButtonInteractable(), [this](bool canStart) { _play->SetInteractable(canStart); });
        _header->SetText(Model().Header());
        _mark->SetStyle(std::to_string(Model().Difficulty()));
        Model().TryShowRaceStatus(_below);
    }

    Engine::Ref<Engine::Label> _header{this, "title"};
    Engine::Ref<Engine::Button> _play{this, "play"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<BaseStyle> _mark{this, "difficultyMark"};
    Engine::Ref<Engine::Node> _below{this, "window"};
};

} // namespace

void InstallPlayStartPopup(Plinthos::Installer& installer) {
    installer.InstallView<PlayStartPopupView>(ViewNames::PlayStartPopup);
}

} // namespace Corvantis::Tessary
