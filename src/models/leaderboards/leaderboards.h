// The rankings of all players and of the player's own region.
#pragma once

#include "helmsa/bindable.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvantis::Tessary {

/// `Invalid` is an answer without players, `Error` no usable answer. Either leaves the earlier players in place.
enum class LeaderboardState { NotLoaded, Loading, Loaded, ErrorNoInternet, Invalid, Error };

struct LeaderboardPlayerData {
    /// From 1. Players without a nickname are left out, but keep their places.
    int Place = 0;
    /// Censored.
    std::string Name;
    std::string AvatarId;
    int Score = 0;

    bool operator==(const LeaderboardPlayerData&) const = default;
};

/// Never null.
using LeaderboardPlayers = std::shared_ptr<const std::vector<LeaderboardPlayerData>>;

class IPlayersLeaderboard {
public:
    virtual ~IPlayersLeaderboard() = default;

    /// Turns `Loaded` only when the other two are in place.
    virtual Helmsa::IBindable<LeaderboardState> State() const = 0;
    virtual Helmsa::IBindable<LeaderboardPlayers> Players() const = 0;
    virtual Helmsa::IBindable<std::optional<LeaderboardPlayerData>> CurrentPlayer() const = 0;
};

class ILeaderboardsModel {
public:
    virtual ~ILeaderboardsModel() = default;

    /// True once the player is signed in.
    virtual Helmsa::IBindable<bool> LeaderboardsAvailable() const = 0;
    virtual const IPlayersLeaderboard& PlayersLocal() const = 0;
    virtual const IPlayersLeaderboard& PlayersGlobal() const = 0;
};

class ILeaderboardService {
public:
    virtual ~ILeaderboardService() = default;

    /// From then on the boards load by themselves, at sign-in and at each reconnection, until both have.
    virtual void Initialize() = 0;
    /// Joins the update under way, if there is one. What goes wrong shows in the boards' states.
    virtual Helmsa::Promise<> UpdateLeaderboards() = 0;
};

/// What a failed load is reported with: one loading-error event for each reason, in order.
std::vector<std::string> LoadingErrorReasons(const std::exception_ptr& error);

} // namespace Corvantis::Tessary
