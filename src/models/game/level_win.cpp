// A won level: everything is counted and saved first, and then celebrated.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/level_events.h"
#include "core/config/levels_config.h"
#include "core/history/sessions_history.h"
#include "core/storage/save_status.h"
#include "core/view_management/view_names.h"
#include "engine/scene/scheduler.h"
#include "models/ads/ads.h"
#include "models/color_blast/color_blast_service.h"
#include "models/game/level_steps.h"
#include "models/game/level_views.h"
#include "models/game_field/game_field_model.h"
#include "models/game_field/item_strikes.h"
#include "models/items/special_items.h"
#include "models/level_analytics/level_action_analytics.h"
#include "models/lives/lives.h"
#include "models/plane_rush/plane_rush_service.h"
#include "models/portal/portal_service.h"
#include "models/race/race_service.h"
#include "models/stars/stars.h"
#include "models/win_rush/win_rush.h"
#include "models/win_x/win_x_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using Helmsa::Scope;

// The two pauses frame the sweep in Celebrate: one comes before it, the other between its end and
// the congratulations view.
constexpr float DelayBeforeSweep = 0.3f;
constexpr float DelayAfterSweep = 0.5f;

// Carries a won level from the field's AllGoalsCompleted event to the win popup and the end of the
// game. The subscription made in the constructor is the one way in.
class LevelWin final : public Helmsa::Owner {
public:
    LevelWin(ILevelEnd& end, IGameFieldMutableModel& field, IItemStrikes& strikes,
             ISpecialItemsModel& specialItemsModel, ISpecialItemsService& specialItemsService,
             ILevelCompletionConfigModel& completionConfig, ISessionsHistoryService& history,
             ILivesService& livesService, ILevelService& levelService, IStarsService& starsService,
             IWinRushService& winRushService, IRaceService& raceService, IPlaneRushService& planeRushService,
             IWinXService& winXService, IPortalService& portalService, IPortalResourcesModel& portalResources,
             IColorBlastService& colorBlastService, IAdService& adService, IAnalyticsService& analyticsService,
             ILevelActionAnalyticsHelper& levelActions, Plinthos::IViewManager& viewManager,
             Engine::Scheduler& scheduler, ISaveStatus& saving)
        : _end(end), _field(field), _strikes(strikes), _specialItemsModel(specialItemsModel),
          _specialItemsService(specialItemsService), _completionConfig(completionConfig), _history(history),
          _livesService(livesService), _levelService(levelService), _starsService(starsService),
          _winRushService(winRushService), _raceService(raceService), _planeRushService(planeRushService),
          _winXService(winXService), _portalService(portalService), _portalResources(portalResources),
          _colorBlastService(colorBlastService), _adService(adService), _analyticsService(analyticsService),
          _levelActions(levelActions), _viewManager(viewManager), _scheduler(scheduler), _saving(saving) {
        // The scope is read when the event fires, not when this object is built, so each win runs
        // under the scope of the level just won.
        _field.AllGoalsCompleted.Add(this, [this] { Run(_field.LevelScope()); });
    }

private:
    Promise<> Run(Scope level) {
        // Play stops before the first co_await. Code that looks at IsPlaying after a wait of its
        // own, as OpeningBoosts does, then leaves the won level alone.
        _field.SetIsPlaying(false);
        // Level number, time and stars are read before anything is awaited. The field's optionals
        // are empty between levels, and value() would throw on them.
        const int levelNumber = _field.CurrentLevel().Value().value();
        const float gameTime = _end.GetGameTime();
        const int stars = CountStars();

        // The next level loads over frames, and what the win moves is committed with it or not at all.
        auto hold = _saving.HoldCommits();
        _history.EndGame(true, gameTime);
        _livesService.AddLives(1);
        co_await _levelService.SwitchToNextLevel();
        // Still under the hold, so the live events, the stars and the special items fall into the
        // same commit as the history entry and the life added above.
        AdvanceLiveEvents();
        _starsService.CountStars(stars);
        const std::vector<ItemCount> collected = HandOverSpecialItems();
        // Commits must be let through again before the save is awaited, or the wait would be for
        // something that the hold itself keeps back.
        hold.reset();
        // A failed save leads to a warning and nothing more: the celebration and the end of the
        // game follow either way.
        if (!co_await _saving.Saved(level))
            _saving.Warn();

        // The payload gets its own copy of the collected items, because the list is needed once
        // more for the analytics below.
        co_await Celebrate(level, std::make_shared<WinPopupPayload>(stars, collected));

        _levelActions.WinLevel(stars, gameTime, CountPortalItems(collected));
        // Uses the number kept from the start, so the event names the level that was won whatever
        // the field holds by now.
        _analyticsService.FireEvent(Events::LevelWin(levelNumber));
        _end.EndGame();
    }

    /// One for each threshold that the share of time left has reached.
    int CountStars() const {
        const float maxTime = _field.MaxTime().Value().value();
        const float leftTime = _field.LeftTimeInSec().Value().value();
        // Counts thresholds, so their order does not matter and an exact match earns the star.
        // With a maximum of 100, 30 left and thresholds 0.1, 0.25 and 0.5, the limits are 10, 25
        // and 50, which gives two stars.
        return static_cast<int>(std::ranges::count_if(
            _completionConfig->StarsThresholds, [=](float threshold) { return maxTime * threshold <= leftTime; }));
    }

    void AdvanceLiveEvents() {
        _winRushService.UpgradeStreak();
        _raceService.AddPlayerPassedLevel();
        // Comes after the player's own level has been added, so the enemies are calculated against
        // the player's new standing.
        _raceService.CalculateEnemyPassedLevelsAfterMatch();
        _planeRushService.ApplyProgressLevel();
        _winXService.IncreaseWin();
    }

    std::vector<ItemCount> HandOverSpecialItems() {
        // The list is copied out before UtilizeCollectedItems runs, so neither the two services
        // nor the caller depend on what that call leaves in the model.
        std::vector<ItemCount> collected = _specialItemsModel.GetCollectedSpecialItems();
        _portalService.SetCollectedItems(collected);
        _colorBlastService.SetCollectedItems(collected);
        _specialItemsService.UtilizeCollectedItems(true);
        return collected;
    }

    // Both delays take the level's scope, while the sweep and the views are awaited without it.
    Promise<> Celebrate(Scope level, Plinthos::Payload result) {
        co_await _scheduler.Delay(level, DelayBeforeSweep);
        co_await _strikes.SweepLeftovers();
        co_await _scheduler.Delay(level, DelayAfterSweep);

        co_await _viewManager.OpenAndWait(LayerNames::PopupLayer, ViewNames::CongratulationsView);
        // The banner goes after the congratulations and before the popup, so the popup opens
        // without it.
        _adService.HideBanner();
        co_await _viewManager.Open(LayerNames::PopupLayer, ViewNames::WinPopup, std::move(result));
    }

    // Adds up amounts, not kinds: two of an item that the portal has and three of one that it
    // lacks give 2.
    int CountPortalItems(const std::vector<ItemCount>& collected) const {
        int total = 0;
        for (const auto& [id, count] : collected)
            total += _portalResources.HasItem(id) ? count : 0;
        return total;
    }

    // Collaborators are held by reference, so they must outlive this object.
    ILevelEnd& _end;
    IGameFieldMutableModel& _field;
    IItemStrikes& _strikes;
    ISpecialItemsModel& _specialItemsModel;
    ISpecialItemsService& _specialItemsService;
    ILevelCompletionConfigModel& _completionConfig;
    ISessionsHistoryService& _history;
    ILivesService& _livesService;
    ILevelService& _levelService;
    IStarsService& _starsService;
    IWinRushService& _winRushService;
    IRaceService& _raceService;
    IPlaneRushService& _planeRushService;
    IWinXService& _winXService;
    IPortalService& _portalService;
    IPortalResourcesModel& _portalResources;
    IColorBlastService& _colorBlastService;
    IAdService& _adService;
    IAnalyticsService& _analyticsService;
    ILevelActionAnalyticsHelper& _levelActions;
    Plinthos::IViewManager& _viewManager;
    Engine::Scheduler& _scheduler;
    ISaveStatus& _saving;
};

} // namespace

// Nothing asks for this class through an interface, so it has to be created eagerly; otherwise no
// one would be subscribed when the goals are completed.
void InstallLevelWin(Plinthos::Installer& installer) {
    installer.FastBind<LevelWin>().Eager();
}

} // namespace Corvantis::Tessary
