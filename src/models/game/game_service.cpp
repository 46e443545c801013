#include "models/game/game_service.h"

#include "core/time/time_debugger.h"
#include "models/ads/ads.h"
#include "models/game/game_model.h"
#include "models/game/level_steps.h"
#include "models/level_analytics/level_action_analytics.h"
#include "models/lives/lives.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

class GameService final : public IGameService, public Helmsa::Owner {
public:
    GameService(ILevelStart& start, ILevelEnd& end, ILevelQuit& quit, ILevelBanner& banner, IGameMutableModel& game,
                ITimeDebugger& timeDebugger, ILevelModel& levelModel, ILivesModel& lives, ILivesService& livesService,
                IAdService& adService, ILevelActionAnalyticsHelper& levelActions)
        : _start(start), _end(end), _quit(quit), _banner(banner), _game(game), _timeDebugger(timeDebugger),
          _levelModel(levelModel), _lives(lives), _livesService(livesService), _adService(adService),
          _levelActions(levelActions) {}

    Promise<> Initialize() override {
        const auto block = _timeDebugger.StartMeasure("Initializing game service");
        _game.SetItemsMaterial(std::make_shared<Engine::Material>(Engine::Shading::Opaque));
        _game.SetTransparentItemsMaterial(std::make_shared<Engine::Material>(Engine::Shading::Transparent));
        co_return;
    }

    bool CanPlay(bool checkLives) const override { return !checkLives || _livesService.IsEnoughLiveForPlay(); }

    Promise<bool> StartGame(LevelTuplePtr levelTuple, bool checkLives) override {
        // Unlimited lives let the start through without taking one.
        const bool isLifeStaked = !_lives.InfinityLivesMode().Value();
        if (!CanPlay(checkLives) || !_livesService.TryRemoveLive())
            co_return false;
        _game.SetLifeStaked(isLifeStaked);
        co_await _start.Run(std::move(levelTuple));
        co_return true;
    }

    Promise<bool> StartGameOnCurrentLevel(bool checkLives) override {
        return StartGame(_levelModel.CurrentLevel().Value(), checkLives);
    }

    void ShowBanner() override {
        _banner.ApplyAdRules();
        _adService.ShowBanner();
    }

    void LoseGame() override {
        if (!_end.IsLevelRunning())
            return;
        const float gameTime = _end.GetGameTime();
        _end.EndGame();
        _levelActions.LoseLevel(gameTime);
    }

    Promise<> QuitGame() override {
        if (_quitting.IsPending())
            return _quitting;
        const Promise<> quit = _quit.Run();
        // Forgotten however it ends, so that a quit that failed can be tried again.
        _quitting = quit;
        return quit.Finally(this, [this] { _quitting = {}; });
    }

private:
    ILevelStart& _start;
    ILevelEnd& _end;
    ILevelQuit& _quit;
    ILevelBanner& _banner;
    IGameMutableModel& _game;
    ITimeDebugger& _timeDebugger;
    ILevelModel& _levelModel;
    ILivesModel& _lives;
    ILivesService& _livesService;
    IAdService& _adService;
    ILevelActionAnalyticsHelper& _levelActions;
    Promise<> _quitting;
};

} // namespace

void InstallGameService(Plinthos::Installer& installer) {
    installer.FastBind<GameService, IGameService>();
}

} // namespace Corvantis::Tessary
