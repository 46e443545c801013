// The rules of the boat race. Boats take the places in the order in which they arrive, and keep them.
#include "models/race/race_service.h"

#include "core/config/race_config.h"
#include "models/contests/contest_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Runs one race at a time, moving from Available to InProcess to Finished and back. Wins add to
// the player's score, while the bots move by chance after a level and for time spent away. Each
// move is followed by ChangeBoatsPlace, which hands out places and records arrivals in the list of
// finishers, and TryToFinish then reads both to see if the result is settled. The saved record
// keeps the times and boats, from which Restore rebuilds a race that was under way.
constexpr const char* LastShownRaceLevelKey = "LastShownRaceLevelKey";
// Saved flags are found by this exact text. With another spelling NeedSearchingEnemy would fall
// back to its default, true.
constexpr const char* SearchingEnemyKey = "SerchingEnemy";
constexpr int EnemiesCount = 4;
constexpr int WinnersCount = 3;
constexpr Ticks TimeToChangeEnemyPlaces = 2 * TicksPerHour;
/// The window opens by itself after the first win and at every multiple of this.
constexpr int OpenMainStep = 5;

struct BoatState {
    std::string Name;
    int PassedLevels = 0;
    int Place = 0;

    void Keys(auto& key) {
        key("Name", Name);
        key("PassedLevels", PassedLevels);
        key("Place", Place);
    }
};

// A fresh record is available, so Restore leaves it without boats. There is no field for a
// finished race: Restore sets it running and works out the end again from scores, places and the
// end time.
struct RaceStateModel {
    bool IsAvailable = true;
    Ticks RaceStartTime = 0;
    Ticks RaceEndTime = 0;
    Ticks LastGameTime = 0;
    std::vector<BoatState> Enemies;
    BoatState Player;

    void Keys(auto& key) {
        key("IsAvailable", IsAvailable);
        key("RaceStartTime", RaceStartTime);
        key("RaceEndTime", RaceEndTime);
        key("LastGameTime", LastGameTime);
        key("Enemies", Enemies);
        key("Player", Player);
    }
};

class RaceService final : public ContestService<RaceStateModel>, public IRaceService {
public:
    RaceService(ContestServices& services, IRaceConfigModel& config)
        : ContestService(services, "RaceState.json"), _config(config) {}

    void Init() override {
        // The configured chances are set before Begin. Set after it, they would overwrite any that
        // ApplyOverride had already put in.
        _chanceAfterWin = _config->MovementChanceAfterWin;
        _chanceByTime = _config->MovementChanceByTime;
        Begin(_config->OpenLevel);
    }

    Helmsa::IBindable<RaceState> State() const override { return _state; }
    Helmsa::IBindable<RaceFinishedState> FinishedState() const override { return _finishedState; }
    ContestantPtr Player() const override { return _player; }
    const std::vector<ContestantPtr>& Enemies() const override { return _enemies; }
    Helmsa::IBindable<std::optional<Ticks>> TimeLeft() const override { return _timeLeft; }
    // The conversion to double comes before the division, so a race of 90 minutes gives 1.5 and
    // not 1.
    double DurationInHours() const override {
        return double(_record.RaceEndTime - _record.RaceStartTime) / TicksPerHour;
    }
    int OpenLevel() const override { return _openLevel; }
    int TargetLevelCount() const override { return _config->TargetLevelCount; }

    // Every place other than 1 and 2 gets the third set, 4 and 5 included, so the caller has to
    // check IsWinningPlace first.
    const RewardSet& PlaceReward(int place) const override {
        if (place == 1)
            return _config->FirstPlaceRewards;
        return place == 2 ? _config->SecondPlaceRewards : _config->ThirdPlaceRewards;
    }

    void StartNewRace() override {
        _services.Storage.SaveBool(SearchingEnemyKey, true);
        const Ticks duration = _services.Random.Range(_config->MinHours, _config->MaxHours) * TicksPerHour;
        _record.IsAvailable = false;
        _record.RaceStartTime = Now();
        _record.RaceEndTime = _record.RaceStartTime + duration;
        _timeLeft.SetValue(duration);
        LineUp();
        // The state changes last, so whoever reacts to it finds the boats lined up and the
        // countdown set.
        _state.SetValue(RaceState::InProcess);
    }

    void AddPlayerPassedLevel() override {
        if (!IsRunning() || HasArrived(*_player))
            return;
        _player->AddScore(1);
        const int passed = _player->Score();
        // Worked out afresh at each win: true at 1, 5, 10 and so on, unless the window was already
        // shown at that score. With 1 stored as last shown, a score of 4 gives false and 5 gives
        // true.
        _showMainFromLobby =
            _services.Storage.LoadInt(LastShownRaceLevelKey) != passed && (passed == 1 || passed % OpenMainStep == 0);
        // Places come before the finish check, which reads the player's place and the number of
        // finishers.
        ChangeBoatsPlace();
        TryToFinish();
        SaveState(); // in the commit of the level's result
    }

    void CalculateEnemyPassedLevelsAfterMatch() override {
        MoveEnemies(_chanceAfterWin);
        TryToFinish();
        SaveState();
    }

    void CompleteRace() override {
        if (_state.Value() != RaceState::Finished)
            return;
        _state.SetValue(RaceState::Available);
        // With this saved, the next Restore takes its early return and builds no boats.
        _record.IsAvailable = true;
        _timeLeft.SetValue(std::nullopt);
        DropContestants();
        SaveState(); // or a crash would offer the chest again
    }

    bool NeedSearchingEnemy() override { return _services.Storage.LoadBool(SearchingEnemyKey, true); }
    void EnemyFound() override { _services.Storage.SaveBool(SearchingEnemyKey, false); }

    bool ShowRaceInfoFromLobby() const override { return _showInfoFromLobby; }
    bool NeedForceOpenInfo() const override { return _needForceOpenInfo; }
    bool ShowRaceMainFromLobby() const override { return _showMainFromLobby; }
    void SetForceOpenInfo(bool needForceOpen) override { _needForceOpenInfo = needForceOpen; }

    // Moves the target only once the level has reached it, so repeated calls do not add up. With a
    // step of five, a first call at level 12 sets 17, and a second at the same level changes
    // nothing.
    void PostponeOpenRaceFromLobby() override {
        _showInfoFromLobby = false;
        if (Level() >= _targetLevelForLobbyInfo)
            _targetLevelForLobbyInfo = Level() + OpenInfoStep;
    }

    // Needs a race with a player in it. The stored score stops the window from opening again at
    // the same number of wins.
    void MainViewShown() override {
        _services.Storage.SaveInt(LastShownRaceLevelKey, _player->Score());
        _showMainFromLobby = false;
    }

    void Update(float) override {
        if (RunCountdown(_record.RaceEndTime))
            FinishByTime();
    }

private:
    bool IsRunning() const { return _state.Value() == RaceState::InProcess; }
    bool HasArrived(const Contestant& boat) const { return boat.Score() >= TargetLevelCount(); }

    // Takes the remote values all together or not at all: without both chances the unlock level is
    // ignored too.
    void ApplyOverride(const RemoteConfigModel& remote) override {
        const std::optional<RaceRemoteConfig>& race = remote.RaceConfig;
        if (!race || !race->HasBothChances())
            return;
        _chanceAfterWin = *race->MovementChanceAfterWin;
        _chanceByTime = *race->MovementChanceByTime;
        _openLevel = race->UnlockLevel;
    }

    void Restore() override {
        if (_record.IsAvailable)
            return _state.SetValue(RaceState::Available);

        // They sail from the start line the first time that the window shows them.
        for (const BoatState& enemy : _record.Enemies) {
            AddEnemy(enemy.Name, 0, enemy.Place);
            _enemies.back()->AddScore(enemy.PassedLevels);
        }
        CreatePlayer(0, _record.Player.Place);
        _player->AddScore(_record.Player.PassedLevels);
        // Boats that had arrived go back among the finishers before anyone moves. Otherwise
        // ChangeBoatsPlace would count from zero and could give their places away.
        for (const ContestantPtr& boat : SortByScore(_player, _enemies))
            if (HasArrived(*boat))
                _finishers.push_back(boat);

        _timeLeft.SetValue(_record.RaceEndTime - Now());
        // MoveEnemies does nothing unless the race is running, so this must precede any catching
        // up.
        _state.SetValue(RaceState::InProcess);
        CatchUp();
        // A race whose time ran out is judged by the places after the catch-up. TryToFinish then
        // returns at once, as the race is no longer running.
        if (*_timeLeft.Value() <= 0)
            FinishByTime();
        TryToFinish();
    }

    // The player starts in place 1 and the bots in 2 to 5. Names are drawn from a local copy, and
    // every equal entry is erased after a draw, so no two bots share a listed name. When the names
    // run out, the remaining bots get an empty one.
    void LineUp() {
        ClearContestants();
        _finishers.clear();
        std::vector<std::string> names = _services.NickNames.Names();
        for (int place = 2; place <= EnemiesCount + 1; ++place) {
            const std::string name = names.empty() ? "" : _services.Random.Pick(names);
            std::erase(names, name);
            AddEnemy(name, 0, place);
        }
        CreatePlayer(0, 1);
    }

    void MoveTimes(Ticks by) override {
        MoveBack(_record.RaceStartTime, by);
        MoveBack(_record.RaceEndTime, by);
    }

    // Only whole periods of two hours count: five hours away give two moves, and the odd hour is
    // dropped. Each move settles places before the next, so a boat that arrives earlier keeps the
    // better place.
    void MoveEnemiesByTime(Ticks timeAway) override {
        for (Ticks moves = timeAway / TimeToChangeEnemyPlaces; moves > 0; --moves)
            MoveEnemies(_chanceByTime);
    }

    void MoveEnemies(const MovementChanceConfig& chances) {
        if (!IsRunning())
            return;
        // The step is cut to what is left of the course. With a target of 10, a bot at 9 that
        // draws 2 gains only 1 and stops at the target.
        for (const ContestantPtr& enemy : _enemies)
            if (!HasArrived(*enemy))
                enemy->AddScore(std::min(GetLevelsToPassByChance(chances), TargetLevelCount() - enemy->Score()));
        ChangeBoatsPlace();
    }

    // The chances are shares of a hundred, and what they leave over falls to two levels. With 30
    // for none and 50 for one, a draw of 29 gives 0, 30 and 79 give 1, and 80 gives 2.
    int GetLevelsToPassByChance(const MovementChanceConfig& chances) const {
        const auto draw = static_cast<float>(_services.Random.Range(0, 100));
        if (draw < chances.ZeroLevel)
            return 0;
        return draw < chances.ZeroLevel + chances.OneLevel ? 1 : 2;
    }

    // Places count on from the boats that have already arrived, which are skipped. With two
    // finishers, the best of the others gets 3. The count is read before the loop, so boats that
    // arrive during it do not shift the numbering.
    void ChangeBoatsPlace() {
        int place = static_cast<int>(_finishers.size());
        for (const ContestantPtr& boat : SortByScore(_player, _enemies)) {
            if (std::ranges::count(_finishers, boat) > 0)
                continue;
            boat->ChangePlace(++place);
            if (HasArrived(*boat))
                _finishers.push_back(boat);
        }
    }

    void TryToFinish() {
        if (!IsRunning())
            return;
        // The player wins on arriving among the first three, without waiting for the rest. Once
        // three boats are in and the player is not among them, no winning place is left.
        if (HasArrived(*_player) && IsWinningPlace(_player->Place()))
            Finish(RaceFinishedState::Win);
        else if (std::ssize(_finishers) >= WinnersCount)
            Finish(_finishedState.Value() == RaceFinishedState::LoseByTime ? RaceFinishedState::LoseByTime
                                                                           : RaceFinishedState::LoseByPlace);
    }

    // When time runs out the current place decides, even if the player has not arrived: third
    // place is still a win.
    void FinishByTime() {
        Finish(IsWinningPlace(_player->Place()) ? RaceFinishedState::Win : RaceFinishedState::LoseByTime);
    }

    void Finish(RaceFinishedState result) {
        // The result is set before the state, so whoever reacts to Finished reads this race's
        // result and not the last one's.
        _finishedState.SetValue(result);
        _state.SetValue(RaceState::Finished);
    }

    IRaceConfigModel& _config;
    // Copies of the configured chances, which ApplyOverride can replace without touching the
    // configuration.
    MovementChanceConfig _chanceAfterWin;
    MovementChanceConfig _chanceByTime;
    Helmsa::Mutable<RaceState> _state{RaceState::Closed};
    Helmsa::Mutable<RaceFinishedState> _finishedState{RaceFinishedState::Default};
    /// The boats whose places are final.
    std::vector<ContestantPtr> _finishers;
    bool _showMainFromLobby = false;
    bool _needForceOpenInfo = false;
};

} // namespace

void InstallRace(Plinthos::Installer& installer) {
    installer.FastBind<RaceService, IRaceService>().ForServices<IUpdater>();
}

} // namespace Corvantis::Tessary
