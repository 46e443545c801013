// The clean-up after a level, however it ended.
#include "core/history/sessions_history.h"
#include "core/storage/storage_model.h"
#include "models/game/game_model.h"
#include "models/game/level_steps.h"
#include "models/game_field/game_field_model.h"
#include "models/hints/hints.h"
#include "models/items/special_items.h"
#include "models/stars/stars.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Holds no state of its own: whether a level runs and how long it took are read from the game and
// field models, which `EndGame` then clears.
class LevelEnd final : public ILevelEnd {
public:
    LevelEnd(IFieldBuilder& builder, ILevelBanner& banner, IGameMutableModel& game, IGameFieldMutableModel& field,
             IGameTimeCounter& gameTimeCounter, IIngameHintsService& hintsService,
             ISpecialItemsService& specialItemsService, IStorageModel& storage, ISessionsHistoryService& history,
             IStarsService& starsService)
        : _builder(builder), _banner(banner), _game(game), _field(field), _gameTimeCounter(gameTimeCounter),
          _hintsService(hintsService), _specialItemsService(specialItemsService), _storage(storage), _history(history),
          _starsService(starsService) {}

    bool IsLevelRunning() const override { return _field.CurrentLevel().Value().has_value(); }

    float GetGameTime() const override {
        const auto level = _game.CurrentLevel().Value();
        const auto leftTime = _field.LeftTimeInSec().Value();
        // A level of 120 seconds with 45 left gives 75; if 30 seconds are added at that point, it
        // gives 45. Without a level or a left time the result is 0.
        return level && leftTime ? level->Time - *leftTime : 0;
    }

    void EndGame() override {
        // `LevelStart` saves true under this key, so a level that never gets here leaves true in
        // the storage.
        _storage.SaveBool(WasGameClosedKey, false);
        // After a win the history has closed the game already and ignores this.
        _history.EndGame(false, GetGameTime());
        // The game time needs the current level and the time left, so the history is told before
        // this line and before the field is cleared. Callers that want the time must likewise ask
        // before `EndGame`.
        _game.SetCurrentLevel(nullptr);
        _banner.FollowScreen();
        _game.SetTutorialsCanBeShown(false);
        // Counterpart of the temporary subtraction that `LevelStart` makes for each attempt.
        _starsService.CommitSubtractedStars();
        _specialItemsService.UtilizeCollectedItems(false);

        _field.SetIsPlaying(false);
        _field.SetTimeFrozen(false);
        _field.ClearGameData();
        _hintsService.EndGame();
        _gameTimeCounter.StopTimer();
        _builder.ReleaseContent();
    }

private:
    IFieldBuilder& _builder;
    ILevelBanner& _banner;
    IGameMutableModel& _game;
    IGameFieldMutableModel& _field;
    IGameTimeCounter& _gameTimeCounter;
    IIngameHintsService& _hintsService;
    ISpecialItemsService& _specialItemsService;
    IStorageModel& _storage;
    ISessionsHistoryService& _history;
    IStarsService& _starsService;
};

} // namespace

void InstallLevelEnd(Plinthos::Installer& installer) {
    installer.FastBind<LevelEnd, ILevelEnd>();
}

} // namespace Corvantis::Tessary
