// The boat race: the player against four bots, one length for each level won.
#pragma once

#include "core/config/reward.h"
#include "core/time/date_time.h"
#include "models/contests/contestant.h"

#include <optional>

namespace Corvantis::Tessary {

/// A finished race waits for the player to claim it or to give it up.
enum class RaceState { Closed, Available, InProcess, Finished };
enum class RaceFinishedState { Default, Win, LoseByTime, LoseByPlace };

constexpr bool IsWinningPlace(int place) {
    return place >= 1 && place <= 3;
}

class IRaceService {
public:
    virtual ~IRaceService() = default;

    virtual void Init() = 0;

    virtual Helmsa::IBindable<RaceState> State() const = 0;
    /// The result of the last race that ended. It outlasts `CompleteRace` and `StartNewRace`.
    virtual Helmsa::IBindable<RaceFinishedState> FinishedState() const = 0;
    /// Null unless a race is running or finished.
    virtual ContestantPtr Player() const = 0;
    virtual const std::vector<ContestantPtr>& Enemies() const = 0;
    /// Empty when nothing counts down.
    virtual Helmsa::IBindable<std::optional<Ticks>> TimeLeft() const = 0;
    virtual double DurationInHours() const = 0;
    virtual int OpenLevel() const = 0;
    virtual int TargetLevelCount() const = 0;
    /// `place` must be a winning one.
    virtual const RewardSet& PlaceReward(int place) const = 0;

    virtual void StartNewRace() = 0;
    virtual void AddPlayerPassedLevel() = 0;
    /// Moves the bots after a level, won or not.
    virtual void CalculateEnemyPassedLevelsAfterMatch() = 0;
    /// Makes way for the next race, if this one has finished.
    virtual void CompleteRace() = 0;

    /// True until the window has played its search for this race's rivals.
    virtual bool NeedSearchingEnemy() = 0;
    virtual void EnemyFound() = 0;

    // What the main screen opens by itself.
    virtual bool ShowRaceInfoFromLobby() const = 0;
    virtual bool NeedForceOpenInfo() const = 0;
    virtual bool ShowRaceMainFromLobby() const = 0;
    virtual void SetForceOpenInfo(bool needForceOpen) = 0;
    /// Holds the invitation back for five levels.
    virtual void PostponeOpenRaceFromLobby() = 0;
    virtual void MainViewShown() = 0;
};

} // namespace Corvantis::Tessary
