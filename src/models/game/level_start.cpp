// The start of a level, step by step.
#include "core/analytics/analytics_service.h"
#include "core/assets/asset_hubs_manager.h"
#include "core/assets/assets_model.h"
#include "core/history/sessions_history.h"
#include "core/storage/storage_model.h"
#include "core/ui/transition_loading.h"
#include "core/view_management/view_names.h"
#include "engine/scene/scheduler.h"
#include "models/ads/ads.h"
#include "models/difficulty/difficulty.h"
#include "models/game/game_model.h"
#include "models/game/level_steps.h"
#include "models/game/level_views.h"
#include "models/game_field/game_field_model.h"
#include "models/game_input/game_input.h"
#include "models/hints/hints.h"
#include "models/level_analytics/level_action_analytics.h"
#include "models/lobby/lobby_queue.h"
#include "models/portal/portal_service.h"
#include "models/stars/stars.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using Helmsa::Scope;

constexpr float PregameShowStartAnimationDelay = 1;
constexpr int StakedStars = 1;

// Runs the start as one coroutine in four stages: record the attempt, build the field behind the
// transition, introduce it, and release it to the player. Between starts it remembers just the
// last level that reached play and whether there was a start before.
class LevelStart final : public ILevelStart, public Helmsa::Owner {
public:
    LevelStart(IFieldBuilder& builder, IOpeningBoosts& openingBoosts, ILevelBanner& banner, IGameMutableModel& game,
               IGameFieldMutableModel& field, IGameTimeCounter& gameTimeCounter, IGameInputService& gameInputService,
               IIdleService& idleService, IIngameHintsService& hintsService, Plinthos::IViewManager& viewManager,
               ITransitionLoadingService& transition, IAssetHubsManager& assetHubsManager, IAssetsModel& assetsModel,
               IStorageModel& storage, ISessionsHistoryService& history, ILevelDifficultyService& difficultyService,
               IStarsService& starsService, IPortalService& portalService, IAdService& adService,
               IAnalyticsService& analyticsService, ILevelActionAnalyticsHelper& levelActions, ILobbyQueue& lobby,
               Engine::Scheduler& scheduler)
        : _builder(builder), _openingBoosts(openingBoosts), _banner(banner), _game(game), _field(field),
          _gameTimeCounter(gameTimeCounter), _gameInputService(gameInputService), _idleService(idleService),
          _hintsService(hintsService), _viewManager(viewManager), _transition(transition),
          _assetHubsManager(assetHubsManager), _assetsModel(assetsModel), _storage(storage), _history(history),
          _difficultyService(difficultyService), _starsService(starsService), _portalService(portalService),
          _adService(adService), _analyticsService(analyticsService), _levelActions(levelActions), _lobby(lobby),
          _scheduler(scheduler) {}

    // Steps are awaited in order, and an exception from one leaves the earlier ones in force: the
    // lobby held, the star subtracted, the attempt in the history.
    Promise<> Run(LevelTuplePtr levelTuple) override {
        const int number = levelTuple->LevelCorrectNumber;

        // Nothing of the lobby's may now open over the level.
        _lobby.Hold();
        co_await _transition.StartLoading();
        // The assets that hold the field view are loaded before `BuildField` opens it.
        co_await _assetHubsManager.LoadByContainingAsset(ViewNames::GameField);
        // Set before the attempt begins and set back to false by `LevelEnd::EndGame`.
        _storage.SaveBool(WasGameClosedKey, true);
        _analyticsService.SetProperty("level_num", std::to_string(number));
        _game.ResetLoses();
        // `exchange` returns the old flag and sets it in the same step, so the first call gets
        // false and skips the ad. The flag counts attempts, so a first start that fails later on
        // still lets the second one show an ad.
        if (std::exchange(_alreadyPlay, true))
            co_await _adService.ShowInterstitialBeforeStartLevel();

        const Level& level = BeginAttempt(levelTuple);
        // Playing level 7 again keeps its loaded items, while going from 7 to 8 releases them.
        // This must come before `BuildField`, which loads the new ones.
        if (_lastStartedLevel != number)
            _assetsModel.ReleaseLoadedAssets("^Items/.*");
        // Clears the field before the scope is taken and the new goal is set, since clearing later
        // would wipe what `BuildField` puts there.
        _field.ClearGameData();

        const Scope scope = _field.LevelScope();
        const LevelContent content = co_await BuildField(scope, level, number);
        co_await Introduce(scope, content.Special);
        BeginPlay(number);
    }

private:
    /// Chooses the variant and tells everyone who keeps a record of attempts.
    const Level& BeginAttempt(const LevelTuplePtr& levelTuple) {
        _history.BeginGame(levelTuple->LevelCorrectNumber);
        // Read once, so the variant that is played and the difficulty reported to the analytics
        // agree.
        const int difficulty = _difficultyService.GetGlobalDifficulty();
        const Level& level = levelTuple->GetLevelByGlobalDifficulty(difficulty);
        // The tuple is stored beside the pointer to its variant, which keeps the tuple alive for
        // as long as this entry stands.
        _game.SetCurrentLevel({levelTuple, &level});
        _levelActions.StartLevel(levelTuple, difficulty);
        // Only temporary here; `LevelEnd::EndGame` commits it.
        _starsService.SubtractStarsTemporary(StakedStars);
        _portalService.SetShowAvailableArch(true);
        return level;
    }

    // Takes the level by value, so the coroutine has its own copy to read after its waits.
    Promise<LevelContent> BuildField([[maybe_unused]] Scope scope, Level level, int number) {
        LevelContent content = _builder.ChooseContent(level, number);
        _field.SetTimeFrozen(false);
        // The goal can be set before loading, because loading drops special items alone. The
        // content itself is replaced by what comes back, so nothing that failed to load is created
        // or previewed.
        _field.SetGoal(content.Goal);
        content = co_await _builder.LoadContent(std::move(content));

        // From here on `LevelEnd::IsLevelRunning` is true, and a quit would go through `EndGame`.
        _field.SetCurrentLevel(number);
        // The time left starts equal to the level's time, so the game time starts at 0. All of
        // this is set before the view opens, which therefore finds its values in place.
        _field.SetLeftTime(level.Time);
        _field.SetMaxTime(level.Time);
        co_await _viewManager.Open(LayerNames::GameLayer, ViewNames::GameField);
        _builder.CreateItems(content, number);
        co_return content;
    }

    /// The HUD slides in over the falling heap, and the live events show what they have put into it.
    Promise<> Introduce(Scope scope, std::vector<ItemCount> previewItems) {
        // Opened while the transition still covers the screen, which is lifted on the next line.
        co_await _viewManager.Open(LayerNames::ScreenLayer, ViewNames::GameOverlay);
        co_await _transition.CompleteLoading();
        // Availability is settled before the banner is shown after the delay, so the field and the
        // HUD have already made room for it.
        _banner.ApplyAdRules();
        // The items are in sight from now on but must not be tapped yet; `BeginPlay` lifts the
        // block.
        _gameInputService.SetAreItemsInteractable(false);

        // Null if the view in that layer has no pregame animations. The start then goes on without
        // them, with the same delay and preview. The shared pointer keeps the view alive across
        // the waits.
        const auto overlay =
            std::dynamic_pointer_cast<IPregameAnimations>(_viewManager.GetView(LayerNames::ScreenLayer));
        if (overlay)
            overlay->ShowPregameAnimations();
        co_await _scheduler.Delay(scope, PregameShowStartAnimationDelay);
        _adService.ShowBanner();

        // Without special items there is no popup at all. Otherwise play waits until the popup is
        // done.
        if (!previewItems.empty())
            co_await _viewManager.OpenAndWait(LayerNames::PopupLayer, ViewNames::ItemsPreviewView,
                                              std::make_shared<ItemsPreviewPayload>(std::move(previewItems)));
        // The animations run alongside the delay and the preview, so this waits only for what
        // remains of them.
        if (overlay)
            co_await overlay->WaitEndShowPregameAnimations();
    }

    void BeginPlay(int number) {
        // From now on `LevelLoss` accepts a loss; before this it ignores both the stash and the
        // timer. The flag is set before the boosts start, as they act on a level in play.
        _field.SetIsPlaying(true);
        _gameInputService.SetAreItemsInteractable(true);
        _game.SetTutorialsCanBeShown(true);
        _openingBoosts.Start(number);

        // Set only here, so a start that failed on the way does not count as the last level.
        _lastStartedLevel = number;
        _idleService.StopIdling();
        _hintsService.StartGame();
        // The clock starts last, so neither the introduction nor the loading costs the player
        // time.
        _gameTimeCounter.StartTimer();
    }

    IFieldBuilder& _builder;
    IOpeningBoosts& _openingBoosts;
    ILevelBanner& _banner;
    IGameMutableModel& _game;
    IGameFieldMutableModel& _field;
    IGameTimeCounter& _gameTimeCounter;
    IGameInputService& _gameInputService;
    IIdleService& _idleService;
    IIngameHintsService& _hintsService;
    Plinthos::IViewManager& _viewManager;
    ITransitionLoadingService& _transition;
    IAssetHubsManager& _assetHubsManager;
    IAssetsModel& _assetsModel;
    IStorageModel& _storage;
    ISessionsHistoryService& _history;
    ILevelDifficultyService& _difficultyService;
    IStarsService& _starsService;
    IPortalService& _portalService;
    IAdService& _adService;
    IAnalyticsService& _analyticsService;
    ILevelActionAnalyticsHelper& _levelActions;
    ILobbyQueue& _lobby;
    Engine::Scheduler& _scheduler;
    // Zero until a level has reached play.
    int _lastStartedLevel = 0;
    /// The first start after a launch is never preceded by an ad.
    bool _alreadyPlay = false;
};

} // namespace

void InstallLevelStart(Plinthos::Installer& installer) {
    installer.FastBind<LevelStart, ILevelStart>();
}

} // namespace Corvantis::Tessary
