/*
 * Gathers one record per level and fires it as an analytics event when the level starts and again
 * when it is won, lost or left. Subscriptions to boost and purchase signals add to the shared
 * record as things are used, while the start fills in the level's data and the stock of boosts.
 * Each send copies that record and adds what is true only at that moment, such as lives and coins.
 * An end clears the record, so whatever is used afterwards counts towards the next level.
 */
#include "models/level_analytics/level_action_analytics.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/level_events.h"
#include "core/time/time_manager.h"
#include "helmsa/logger.h"
#include "models/boosts/boosts.h"
#include "models/coins/coins.h"
#include "models/coins/coins_purchases.h"
#include "models/ingame_boosts/ingame_boosts.h"
#include "models/levels/levels.h"
#include "models/lives/lives.h"
#include "models/offers/offers.h"
#include "models/portal/portal_service.h"
#include "models/pregame_boosts/pregame_boosts.h"
#include "models/win_rush/win_rush.h"
#include "plinthos/installer.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

/// Portal items are counted only when a level is won.
constexpr int NotCounted = -1;

// Gives a reference into the tally, so that callers can both increment and assign through it. A
// value outside the four types throws.
int& Entry(BoostTally& tally, BoostType type) {
    switch (type) {
    case BoostType::Magnet: return tally.Magnet;
    case BoostType::Back: return tally.Back;
    case BoostType::Fan: return tally.Fan;
    case BoostType::Freeze: return tally.Freeze;
    }
    throw std::out_of_range("boostType");
}

const char* LevelType(int globalDifficulty) {
    return globalDifficulty == 0 ? "easy" : globalDifficulty == 1 ? "normal" : "unknown";
}

class LevelActionAnalyticsHelper final : public ILevelActionAnalyticsHelper, public Helmsa::Owner {
public:
    LevelActionAnalyticsHelper(IAnalyticsService& analyticsService, IWinRushModel& winRushModel,
                               IPregameBoostsModel& pregameBoostsModel, IBoostsModel& boostsModel,
                               ILivesModel& livesModel, ICoinsModel& coinsModel, IPortalResourcesModel& portalResources,
                               IRelaxModeOfferService& relaxMode, ITimeManager& timeManager,
                               IBoostsService& boostsService, IIngameBoostsService& ingameBoostsService,
                               ICoinsPurchaseService& coinsPurchaseService)
        : _analyticsService(analyticsService), _winRushModel(winRushModel), _pregameBoostsModel(pregameBoostsModel),
          _boostsModel(boostsModel), _livesModel(livesModel), _coinsModel(coinsModel),
          _portalResources(portalResources), _relaxMode(relaxMode), _timeManager(timeManager) {
        // These three services are needed only for their signals and are not kept. The handlers
        // don't look at whether a level is open.
        boostsService.BoostUsed.Add(this, [this](BoostType type) { ++Entry(_record.IngameApplied, type); });
        ingameBoostsService.IngameBoostActivated.Add(this, &LevelActionAnalyticsHelper::CountIngameBoost);
        coinsPurchaseService.PurchaseDone.Add(this, &LevelActionAnalyticsHelper::CountPurchase);
    }

    void StartLevel(LevelTuplePtr level, int levelGlobalDifficulty) override {
        // The exchange marks the level open and tells whether the last one was still open. If so,
        // its counts are dropped and no end event is sent for it. Otherwise the record stays as it
        // is, because it may already hold boosts used since the last end.
        if (std::exchange(_isLevelOpen, true)) {
            Helmsa::Logger::LogError("Start new level without completing previous one!");
            _record = {};
        }
        _record.LevelNum = level->LevelCorrectNumber;
        // The lookup is bounds-checked, so a difficulty with no variant throws before the start
        // event goes out.
        _record.LevelTime = level->GetLevelByGlobalDifficulty(levelGlobalDifficulty).Time;
        _record.LevelType = LevelType(levelGlobalDifficulty);
        // The stock is read once, here. With 3 magnets at the start and 1 used, the end event
        // still reports 3 at the start, and 1 applied.
        for (const BoostType type : {BoostType::Magnet, BoostType::Back, BoostType::Fan, BoostType::Freeze})
            Entry(_record.IngameStart, type) = _boostsModel.BoostsCount(type).Value();
        _record.PregameStartLightning = _pregameBoostsModel.GetBoostCount(PregameBoostType::Lightning).Value();
        _record.PregameStartClock = _pregameBoostsModel.GetBoostCount(PregameBoostType::Clock).Value();
        Send("start", 0, 0, NotCounted);
    }

    void LoseLevel(float gameTime) override { Finish("lose", gameTime, 0, NotCounted); }
    void ExitLevel(float gameTime) override { Finish("exit", gameTime, 0, 0); }

    void WinLevel(int starsCount, float gameTime, int portalItemsCollected) override {
        Finish("win", gameTime, starsCount, portalItemsCollected);
    }

private:
    void CountIngameBoost(IngameBoostType type) {
        // The conditional picks the field itself, not its value, so the increment lands in the
        // record. Every type but Lightning counts as time.
        ++(type == IngameBoostType::Lightning ? _record.BoosterRushAppliedLightning : _record.BoosterRushAppliedTime);
    }

    void CountPurchase(const std::string& id) {
        // Each comparison adds 1 or 0, so a purchase with another id changes neither count.
        _record.ClearDeckApplied += id == PurchaseIds::ClearStash;
        _record.ExtraTimeApplied += id == PurchaseIds::AddTime;
    }

    // The send has to come first, since it copies the record that the next line clears.
    void Finish(const char* type, float gameTime, int stars, int portalItems) {
        Send(type, gameTime, stars, portalItems);
        _record = {};
        _isLevelOpen = false;
    }

    void Send(const char* type, float gameTime, int stars, int portalItems) {
        // Working on a copy keeps the values of this moment out of the running record.
        LevelAction action = _record;
        action.Type = type;
        action.GameTime = gameTime;
        action.CollectedStars = stars;
        action.PortalItemsCollectedCount = portalItems;
        // From here on the values are read live, so the order of calls around a level's end
        // matters: a life taken before LoseLevel is called is already missing from the amount
        // reported.
        action.BoosterRushLevel = _winRushModel.RushStreak().Value();
        action.PregameAppliedLightning = _pregameBoostsModel.GetBoostState(PregameBoostType::Lightning).Value();
        action.PregameAppliedClock = _pregameBoostsModel.GetBoostState(PregameBoostType::Clock).Value();
        action.LivesAmount = _livesModel.Lives().Value();
        action.CoinsAmount = _coinsModel.Coins().Value();
        action.PortalResourceAmount = _portalResources.GetResource("Special_Hammer").Value();

        AnalyticsEvent event = Events::LevelActionEvent(action);
        if (_relaxMode.IsRelaxModeActive().Value())
            event.Add("relax_mode_action", RelaxModeSummary());
        _analyticsService.FireEvent(event);
    }

    std::string RelaxModeSummary() const {
        // Both times are in ticks, and the division turns the difference into seconds: an end 90
        // seconds ahead gives "timer: 90".
        const Ticks left = _relaxMode.RelaxModeActiveTime() - _timeManager.CurrentTimestampUtc().Value();
        return fmt::format("time_out: {}, deck_full: {}, timer: {}", _relaxMode.TimeOutActivationCount(),
                           _relaxMode.DeckFullActivationCount(), left / TicksPerSecond);
    }

    IAnalyticsService& _analyticsService;
    IWinRushModel& _winRushModel;
    IPregameBoostsModel& _pregameBoostsModel;
    IBoostsModel& _boostsModel;
    ILivesModel& _livesModel;
    ICoinsModel& _coinsModel;
    IPortalResourcesModel& _portalResources;
    IRelaxModeOfferService& _relaxMode;
    ITimeManager& _timeManager;
    /// What is known from the start, and what has been used since the previous level ended.
    LevelAction _record;
    // Set by a start and cleared by each of the three ends.
    bool _isLevelOpen = false;
};

} // namespace

void InstallLevelActionAnalytics(Plinthos::Installer& installer) {
    // The constructor makes the subscriptions, so a helper built only on first request would miss
    // the boosts and purchases used before it.
    installer.FastBind<LevelActionAnalyticsHelper, ILevelActionAnalyticsHelper>().Eager();
}

} // namespace Corvantis::Tessary
