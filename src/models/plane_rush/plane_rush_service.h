// The plane rush: the player against forty-nine bots, moved by the tickets that wins earn.
#pragma once

#include "core/config/reward.h"
#include "core/time/date_time.h"
#include "models/contests/contestant.h"

#include <optional>

namespace Corvantis::Tessary {

/// It is Closed below its level and during the pause after a rush. A rush that the player has confirmed is
/// ReadyToStart, with its time already running, until the next win.
enum class PlaneRushStateType { Closed, Available, ReadyToStart, InProcess, Finished };

/// Places after this one get a random consolation prize.
constexpr int LastPlaceWithFixedRewards = 20;

class IPlaneRushService {
public:
    virtual ~IPlaneRushService() = default;

    virtual void Init() = 0;

    virtual Helmsa::IBindable<PlaneRushStateType> StateType() const = 0;
    /// Null until a rush has started.
    virtual ContestantPtr PlayerPlane() const = 0;
    virtual const std::vector<ContestantPtr>& Enemies() const = 0;
    /// Empty when nothing counts down.
    virtual Helmsa::IBindable<std::optional<Ticks>> TimeLeft() const = 0;
    virtual double DurationInHours() const = 0;
    virtual int OpenLevel() const = 0;
    virtual bool IsClosedByLevel() const = 0;
    /// A new draw each time for a place without fixed rewards.
    virtual std::vector<Reward> GetRewardsSet(int place) = 0;

    /// The tickets that a win pays at a streak of 0, 1, 2 and so on. Longer streaks take the last.
    virtual const std::vector<int>& Multipliers() const = 0;
    /// What the next win would pay.
    virtual int NextMultiplier() const = 0;
    virtual int WinStreak() const = 0;
    /// The streak that the player has last been shown.
    virtual int PreviousWinStreak() const = 0;
    virtual void IncreasePreviousStreak() = 0;

    /// Does nothing unless a rush is available.
    virtual void PrepareNewRush() = 0;
    /// Counts a won level.
    virtual void ApplyProgressLevel() = 0;
    virtual void CalculateEnemyTickets() = 0;
    virtual void ResetTicketsMultiplier() = 0;
    /// Closes the rush and starts the pause.
    virtual void CompleteRush() = 0;

    // What the main screen opens by itself.
    virtual bool ShowRushInfoFromLobby() const = 0;
    virtual bool NeedForceOpen() const = 0;
    /// Does nothing unless a rush is running.
    virtual void SetForceOpen(bool needForceOpen) = 0;
    /// Holds the invitation back for five levels.
    virtual void ScheduleNextOpenInfoFromLobby() = 0;
};

} // namespace Corvantis::Tessary
