// The rules of the plane rush. The longer the player's streak, the more a win pays, and the faster the bots fly.
#include "models/plane_rush/plane_rush_service.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/plane_rush_events.h"
#include "core/config/plane_rush_config.h"
#include "models/contests/contest_service.h"
#include "models/game/game_model.h"
#include "models/plane_rush/plane_rush_state.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"

#include <cmath>

namespace Corvantis::Tessary {
namespace {

using enum PlaneRushStateType;
using TicketTable = std::vector<RushTicketsChanceConfig>;

// Runs a timed race between the player and bots as a state machine backed by a saved record.
// PrepareNewRush starts the clock, and the next win reaches ApplyProgressLevel, which creates the
// planes; later wins move the bots, pay the player and rank them all. Restore rebuilds the state
// from the record's flags, while Update ends the countdown or the pause. Bots move and the player
// is paid only in InProcess, so it matters when the state is set around those calls.
constexpr const char* NeedForceOpenStorageKey = "NeedForceOpen";
constexpr const char* TargetLevelForLobbyMainKey = "RushLobbyOpenLevel";
constexpr int EnemiesCount = 49;
/// Wins from one opening of the window by itself to the next.
constexpr int OpenMainStep = 10;

// The streak serves as an index, capped at the last entry: with three entries, a streak of 1 takes
// the second and a streak of 7 the third. An empty list gives a default Entry, so callers need no
// check.
template <class Entry>
Entry AtStreak(const std::vector<Entry>& entries, int streak) {
    return entries.empty() ? Entry{} : entries[std::min<std::size_t>(streak, entries.size() - 1)];
}

int DrawTickets(const TicketTable& table, Engine::Random& random) {
    // Each chance is taken off one draw until it falls below zero. With chances 70, 20 and 10, a
    // draw of 75 leaves 5 after the first entry and -15 after the second, so the second entry's
    // Multiplier is returned.
    int draw = random.Range(0, 100);
    for (const RushTicketsChanceConfig& entry : table)
        if ((draw -= entry.Chance) < 0)
            return entry.Multiplier;
    // Whatever the chances lack to reach 100 is the chance of no tickets, and an empty table gives
    // none at all.
    return 0;
}

class PlaneRushService final : public ContestService<PlaneRushStateModel>, public IPlaneRushService {
public:
    PlaneRushService(ContestServices& services, IPlaneRushConfigModel& config, IAnalyticsService& analytics)
        : ContestService(services, "PlaneRushState.json"), _config(config), _analytics(analytics) {}

    void Init() override {
        _tablesAfterWin = _config->MovementChanceAfterWin.StreakMovementChances;
        _tableByTime = _config->MovementChanceByTime.TicketsChanceConfigs;
        // These are appended, so a second Init would double the list. ApplyOverride can replace
        // the two tables above but leaves the multipliers alone.
        for (const auto& multiplier : _config->WinStreaksMultipliers)
            _multipliers.push_back(multiplier.Value);
        Begin(_config->UnlockLevel);
    }

    Helmsa::IBindable<PlaneRushStateType> StateType() const override { return _state; }
    ContestantPtr PlayerPlane() const override { return _player; }
    const std::vector<ContestantPtr>& Enemies() const override { return _enemies; }
    Helmsa::IBindable<std::optional<Ticks>> TimeLeft() const override { return _timeLeft; }
    double DurationInHours() const override {
        return double(_record.RushEndTime - _record.RushStartTime) / TicksPerHour;
    }
    int OpenLevel() const override { return _openLevel; }
    bool IsClosedByLevel() const override { return !_services.Levels.CurrentLevel().Value() || Level() < _openLevel; }

    std::vector<Reward> GetRewardsSet(int place) override {
        // Place 0, which a new plane has until RankPlanes runs, lands here too. Places 4 to 20 all
        // reach the default below.
        if (place < 1 || place > LastPlaceWithFixedRewards)
            return GetRandomRewardsFromSet(_config->FifthRewardSet, _services.Random);
        switch (place) {
        case 1: return _config->FirstPlaceRewards;
        case 2: return _config->SecondPlaceRewards;
        case 3: return _config->ThirdPlaceRewards;
        default: return _config->FourthPlaceRewards;
        }
    }

    const std::vector<int>& Multipliers() const override { return _multipliers; }
    int NextMultiplier() const override { return AtStreak(_multipliers, WinStreak()); }
    int WinStreak() const override { return _record.WinStreak; }
    int PreviousWinStreak() const override { return _previousWinStreak; }
    void IncreasePreviousStreak() override { _previousWinStreak = WinStreak(); }

    void PrepareNewRush() override {
        if (_state.Value() != Available)
            return;
        _record.IsAvailable = false;
        _record.IsReadyToStart = true;
        _record.WinStreak = _previousWinStreak = 0;
        _record.RushStartTime = Now();
        _record.RushEndTime = _record.RushStartTime + _config->DurationHours * TicksPerHour;
        ClearContestants();
        _timeLeft.SetValue(_record.RushEndTime - _record.RushStartTime);
        _services.Storage.DeleteSave(NeedForceOpenStorageKey);
        _state.SetValue(ReadyToStart);
    }

    void ApplyProgressLevel() override {
        if (_state.Value() == ReadyToStart) {
            // This must come first, because SetForceOpen, which the next line reaches, is ignored
            // until the state is InProcess.
            StartRush();
            // The starting win counts as the first of the step, hence the minus one: a start at
            // level 30 plans 39, and reaching 39 plans 49.
            OpenWindowAndPlanNext(Level() + OpenMainStep - 1);
        } else {
            if (_targetLevelForLobbyMain && Level() >= *_targetLevelForLobbyMain)
                OpenWindowAndPlanNext(*_targetLevelForLobbyMain + OpenMainStep);
            // The bots move before the player is paid, so their table is chosen by the streak as
            // it stood before this win. The starting win skips this, as GiveFirstTickets has
            // already moved some of them.
            CalculateEnemyTickets();
        }
        if (IsRunning())
            PayPlayer();
        SaveState(); // in the commit of the level's result
    }

    void CalculateEnemyTickets() override {
        MoveEnemies(AtStreak(_tablesAfterWin, WinStreak()).TicketsChanceConfigs, 1);
        SaveState();
    }

    void ResetTicketsMultiplier() override {
        if (_state.Value() != Closed)
            _record.WinStreak = 0;
        SaveState();
    }

    void CompleteRush() override {
        // IsReadyToStart can still be set here, when a rush expires without a win. WasFinished
        // outranks it in Restore and Update, and TryEndPause clears both.
        _record.WasFinished = true;
        _record.FinishedTime = Now();
        _timeLeft.SetValue(std::nullopt);
        _state.SetValue(Closed);
        SaveState(); // or a crash would offer the chest again
    }

    bool ShowRushInfoFromLobby() const override { return _showInfoFromLobby; }
    bool NeedForceOpen() const override { return _needForceOpen; }

    void SetForceOpen(bool needForceOpen) override {
        if (IsRunning())
            _needForceOpen = needForceOpen;
    }

    void ScheduleNextOpenInfoFromLobby() override {
        _showInfoFromLobby = false;
        _targetLevelForLobbyInfo = Level() + OpenInfoStep;
    }

    void Update(float) override {
        if (_record.WasFinished)
            return TryEndPause();
        if (!RunCountdown(_record.RushEndTime))
            return;
        // A rush without a win has no planes to rank, so it goes straight to the pause. A running
        // one waits in Finished until CompleteRush is called.
        if (_state.Value() == ReadyToStart)
            CompleteRush();
        else
            _state.SetValue(Finished);
    }

private:
    bool IsRunning() const { return _state.Value() == InProcess; }

    void ApplyOverride(const RemoteConfigModel& remote) override {
        const std::optional<PlaneRushRemoteConfig>& rush = remote.PlaneRushConfig;
        // The override is taken whole or not at all, since both chances are dereferenced below.
        if (!rush || !rush->HasBothChances())
            return;
        _tablesAfterWin = rush->MovementChanceAfterWin->StreakMovementChances;
        _tableByTime = rush->MovementChanceByTime->TicketsChanceConfigs;
        _openLevel = rush->UnlockLevel;
    }

    void Restore() override {
        if (_record.WasFinished)
            return TryEndPause();
        if (_record.IsAvailable)
            return _state.SetValue(Available);

        _timeLeft.SetValue(_record.RushEndTime - Now());
        const bool isOver = *_timeLeft.Value() <= 0;
        if (_record.IsReadyToStart)
            return isOver ? CompleteRush() : _state.SetValue(ReadyToStart);

        for (const PlaneState& enemy : _record.Enemies)
            AddEnemy(enemy.Name, enemy.TicketsCount, enemy.Place);
        CreatePlayer(_record.Player.TicketsCount, _record.Player.Place);
        // InProcess has to be set before CatchUp, because MoveEnemies does nothing in any other
        // state and its moves would be lost. For the same reason an expired rush becomes Finished
        // only afterwards.
        _state.SetValue(InProcess);
        // Ending the game in the middle of a level is no way to save a streak.
        if (_services.Storage.LoadBool(WasGameClosedKey, true))
            _record.WinStreak = 0;
        CatchUp();
        if (isOver)
            _state.SetValue(Finished);
    }

    void TryEndPause() {
        // With a delay of 12 hours, a rush closed at 10:00 is available again from 22:00. Until
        // then the early return leaves the state as it is, which during Restore is the initial
        // Closed.
        if (Now() < _record.FinishedTime + _config->DelayHours * TicksPerHour)
            return;
        _record.IsAvailable = true;
        _record.WasFinished = _record.IsReadyToStart = false;
        _state.SetValue(Available);
    }

    void StartRush() {
        _analytics.FireEvent(Events::RushStarted(DurationInHours()));
        _record.IsReadyToStart = false;
        CreatePlayer(0, 0);
        const std::vector<std::string>& names = _services.NickNames.Names();
        // Names are picked independently, so two bots may share one. Everybody starts at place 0
        // and is ranked by PayPlayer later in the same win.
        while (std::ssize(_enemies) < EnemiesCount)
            AddEnemy(names.empty() ? "" : _services.Random.Pick(names), 0, 0);
        GiveFirstTickets();
        _state.SetValue(InProcess);
    }

    void GiveFirstTickets() {
        const FirstLevelEnemyPercent& range = _config->FirstLevelEnemyPercent;
        const auto percent = static_cast<float>(_services.Random.Range(range.MinPercent, range.MaxPercent + 1));
        // Rounded up: 30 percent of 49 is 14.7, so 15 bots get a ticket. The clamp keeps the loop
        // inside the list if the configured percentage is negative or over 100.
        const int count = std::clamp(static_cast<int>(std::ceil(percent / 100 * EnemiesCount)), 0, EnemiesCount);
        // Only a copy of the pointers is shuffled, so the tickets reach the real bots while
        // _enemies keeps its order.
        std::vector<ContestantPtr> shuffled = _enemies;
        _services.Random.Shuffle(shuffled);
        for (int index = 0; index < count; ++index)
            shuffled[index]->AddScore(1);
    }

    void OpenWindowAndPlanNext(int nextLevel) {
        _targetLevelForLobbyMain = nextLevel;
        _services.Storage.SaveInt(TargetLevelForLobbyMainKey, nextLevel);
        SetForceOpen(true);
    }

    void PayPlayer() {
        // Pays by the streak before this win, which is raised only afterwards: with multipliers 1,
        // 2 and 5, four wins in a row pay 1, 2, 5 and 5.
        _player->AddScore(NextMultiplier());
        // Without multipliers the streak does not grow. The postfix increment leaves
        // _previousWinStreak one behind until IncreasePreviousStreak draws level.
        if (!_multipliers.empty())
            _previousWinStreak = _record.WinStreak++;
        RankPlanes();
    }

    void MoveTimes(Ticks by) override {
        MoveBack(_record.RushStartTime, by);
        MoveBack(_record.RushEndTime, by);
        MoveBack(_record.FinishedTime, by);
    }

    void MoveEnemiesByTime(Ticks timeAway) override {
        const auto period = static_cast<Ticks>(double{_config->MovementChanceByTime.TimeInMinutes} * TicksPerMinute);
        // Only whole periods count: with a period of 5 minutes, 17 minutes away give 3 draws. The
        // check also keeps a zero period out of the division.
        if (period > 0)
            MoveEnemies(_tableByTime, timeAway / period);
    }

    void MoveEnemies(const TicketTable& table, std::int64_t draws) {
        if (!IsRunning())
            return;
        for (; draws > 0; --draws)
            for (const ContestantPtr& enemy : _enemies)
                enemy->AddScore(DrawTickets(table, _services.Random));
        RankPlanes();
    }

    void RankPlanes() {
        // Places have no gaps or ties, so 49 bots and the player take 1 to 50. Equal scores get
        // different places, in the order that SortByScore returns.
        int place = 0;
        for (const ContestantPtr& plane : SortByScore(_player, _enemies))
            plane->ChangePlace(++place);
    }

    IPlaneRushConfigModel& _config;
    IAnalyticsService& _analytics;
    std::vector<PlaneStreakMovementChance> _tablesAfterWin;
    TicketTable _tableByTime;
    std::vector<int> _multipliers;
    Helmsa::Mutable<PlaneRushStateType> _state{Closed};
    int _previousWinStreak = 0;
    std::optional<int> _targetLevelForLobbyMain;
    bool _needForceOpen = false;
};

} // namespace

void InstallPlaneRush(Plinthos::Installer& installer) {
    installer.FastBind<PlaneRushService, IPlaneRushService>().ForServices<IUpdater>();
}

} // namespace Corvantis::Tessary
