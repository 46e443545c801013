// Fetches both rankings and turns their entries into rows.
#include "models/leaderboards/leaderboards.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/profile_events.h"
#include "core/application/application_service.h"
#include "core/censorship/censorship_service.h"
#include "engine/diagnostics/call_stack.h"
#include "helmsa/failures.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "models/auth/auth.h"
#include "models/profile/profile.h"
#include "models/remote/api_client.h"
#include "plinthos/installer.h"

#include <memory>
#include <typeinfo>

namespace Corvantis::Tessary {
namespace {

using enum LeaderboardState;
using Helmsa::Logger;

// Rethrows the root cause to learn its type, and puts class name and message into one line. A
// cause that is null or not a standard exception gives "Unknown error".
std::string InnerReason(const std::exception_ptr& inner) {
    try {
        if (const std::exception_ptr cause = Helmsa::RootCause(inner))
            std::rethrow_exception(cause);
    } catch (const std::exception& cause) {
        return "Inner: " + Engine::ClassName(typeid(cause)) + ": " + cause.what();
    } catch (...) {
    }
    return "Unknown error";
}

// One board. The setters are missing from `IPlayersLeaderboard`, so readers cannot change it.
class PlayersLeaderboard final : public IPlayersLeaderboard {
public:
    Helmsa::IBindable<LeaderboardState> State() const override { return _state; }
    Helmsa::IBindable<LeaderboardPlayers> Players() const override { return _players; }
    Helmsa::IBindable<std::optional<LeaderboardPlayerData>> CurrentPlayer() const override { return _currentPlayer; }

    void SetState(LeaderboardState state) { _state.SetValue(state); }

    void SetLoaded(std::vector<LeaderboardPlayerData> players, std::optional<LeaderboardPlayerData> currentPlayer) {
        // Set before the players, so that a listener on the list already finds the matching
        // current player. An empty value clears the row of an earlier load.
        _currentPlayer.SetValue(std::move(currentPlayer));
        // A new list is made for each load, so whoever still holds the former pointer keeps an
        // unchanged list.
        _players.SetValue(std::make_shared<std::vector<LeaderboardPlayerData>>(std::move(players)));
        _state.SetValue(Loaded);
    }

private:
    Helmsa::Mutable<LeaderboardState> _state{NotLoaded};
    // Starts as an empty list, not as null, so readers need no check before the first load.
    Helmsa::Mutable<LeaderboardPlayers> _players{std::make_shared<std::vector<LeaderboardPlayerData>>()};
    Helmsa::Mutable<std::optional<LeaderboardPlayerData>> _currentPlayer;
};

class LeaderboardsService final : public ILeaderboardsModel, public ILeaderboardService, public Helmsa::Owner {
public:
    LeaderboardsService(IApplicationService& application, IApiClient& client, IPlayerProfileService& profile,
                        ICensorshipService& censorship, IAnalyticsService& analytics, IAuthModel& auth)
        : _application(application), _client(client), _profile(profile), _censorship(censorship), _analytics(analytics),
          _auth(auth) {}

    Helmsa::IBindable<bool> LeaderboardsAvailable() const override { return _isAvailable; }
    const IPlayersLeaderboard& PlayersLocal() const override { return _local; }
    const IPlayersLeaderboard& PlayersGlobal() const override { return _global; }

    void Initialize() override {
        _application.HasInternetConnection().Bind(this, &LeaderboardsService::UpdateIfNeeded);
        _auth.IsAuthorized().Bind(this, [this](bool isAuthorized) {
            // The flag must change before the check below, which reads it; otherwise signing in
            // would not start a load.
            _isAvailable.SetValue(isAuthorized);
            UpdateIfNeeded();
        });
    }

    Helmsa::Promise<> UpdateLeaderboards() override {
        // Callers that arrive during an update await the same task, so one request serves them
        // all. After it has ended, a call fetches anew, even if both boards are loaded.
        if (!_loadingTask.IsPending())
            _loadingTask = Update();
        co_await _loadingTask;
    }

private:
    bool IsOnline() const { return _application.HasInternetConnection().Value(); }

    void UpdateIfNeeded() {
        // One request brings both rankings, so a single board that is not loaded is enough to
        // fetch both again.
        const bool areBothLoaded = _global.State().Value() == Loaded && _local.State().Value() == Loaded;
        if (!areBothLoaded && IsOnline() && _isAvailable.Value())
            UpdateLeaderboards();
    }

    Helmsa::Promise<> Update() {
        SetStates(Loading);
        // Before sign-in the boards stay at `Loading`. That is not `Loaded`, so signing in while
        // online starts the next update. This check precedes the one for the connection, so a
        // player who is both signed out and offline does not see `ErrorNoInternet`.
        if (!_isAvailable.Value())
            co_return;
        if (!IsOnline()) {
            Logger::LogWarning("Can not update leaderboards due to unstable internet connection.");
            co_return SetStates(ErrorNoInternet);
        }
        LeaderboardsData data;
        try {
            data = co_await _client.GetLeaderboards();
        } catch (const std::exception&) {
            // Passes on the exception object with its real type, which `LoadingErrorReasons` needs
            // to unwrap it.
            co_return OnFailed(std::current_exception());
        }
        // Without the players part both boards turn `Invalid`. An empty ranking inside it affects
        // its own board alone, so one can be `Loaded` beside an `Invalid` other.
        if (!data.Players) {
            Logger::LogWarning("Leaderboards data is empty.");
            co_return SetStates(Invalid);
        }
        Build(_global, data.Players->Global, "Global");
        Build(_local, data.Players->Local, "Local");
    }

    void OnFailed(const std::exception_ptr& error) {
        Logger::LogWarning("Fail to load leaderboards. Error:\n" + Helmsa::ErrorText(error));
        // One failure can fire several events: two requests that failed together give two reasons.
        for (const std::string& reason : LoadingErrorReasons(error))
            _analytics.FireEvent(Events::LeaderboardsLoadingError(reason));
        SetStates(Error);
    }

    // Expects the entries in ranking order, because a place is the position in the list and not
    // worked out from the score. Equal scores therefore get different places.
    void Build(PlayersLeaderboard& board, const RawRanking& entries, const std::string& boardName) const {
        if (entries.empty()) {
            Logger::LogWarning(boardName + " leaderboards data is empty.");
            return board.SetState(Invalid);
        }
        const std::string playerUuid = _profile.PlayerUuid().Value();
        std::vector<LeaderboardPlayerData> players;
        std::optional<LeaderboardPlayerData> currentPlayer;
        int place = 0;
        for (const LeaderboardPlayerDataRaw& entry : entries) {
            // Counted before the nickname check. With three entries, the second of them nameless,
            // the rows get places 1 and 3.
            ++place;
            if (entry.Data.Nickname.empty())
                continue;
            players.push_back({place, _censorship.Censor(entry.Data.Nickname), entry.Data.Avatar, entry.Score});
            // Copies the finished row, so the name is censored here too. A player who has no
            // nickname or is not in the ranking gets no current row.
            if (entry.Uuid == playerUuid)
                currentPlayer = players.back();
        }
        board.SetLoaded(std::move(players), std::move(currentPlayer));
    }

    void SetStates(LeaderboardState state) {
        _global.SetState(state);
        _local.SetState(state);
    }

    IApplicationService& _application;
    IApiClient& _client;
    IPlayerProfileService& _profile;
    ICensorshipService& _censorship;
    IAnalyticsService& _analytics;
    IAuthModel& _auth;
    PlayersLeaderboard _global;
    PlayersLeaderboard _local;
    Helmsa::Mutable<bool> _isAvailable;
    Helmsa::Promise<> _loadingTask;
};

} // namespace

// The wrappers that a failure gains on its way out of each coroutine say nothing of their own: a failed request is a
// failure without a message around the one inside it, and requests that failed at once are the failures inside theirs.
std::vector<std::string> LoadingErrorReasons(const std::exception_ptr& error) {
    // Filled once a wrapper has been taken off, so the handlers below can tell a wrapped failure
    // from a bare one by whether this is empty.
    std::vector<std::exception_ptr> inners;
    try {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const Helmsa::PromiseFailed& wrapper) {
            inners = {Helmsa::RootCause(wrapper.Inner())};
            // Thrown from inside the inner handler, the cause reaches the outer handlers below.
            // They thus sort a wrapped failure by the same types as a bare one.
            if (inners[0])
                std::rethrow_exception(inners[0]);
        }
    } catch (const Helmsa::Failures& failures) {
        // A message of its own sums up the group, so it is the single reason and the failures
        // inside are not listed.
        if (*failures.what())
            return {failures.what()};
        // Replaces the unwrapped group by its members: a wrapper around a group without a message
        // that holds two failures ends in two reasons.
        inners = failures.Inners();
    } catch (const std::exception& own) {
        // A bare exception with the text "timeout" gives just "timeout". The same one inside a
        // wrapper is left to `InnerReason`, which adds "Inner: " and the class name.
        if (inners.empty() && *own.what())
            return {own.what()};
    } catch (...) {
    }
    std::vector<std::string> reasons;
    for (const std::exception_ptr& inner : inners)
        reasons.push_back(InnerReason(inner));
    // Reached for a null error, a group with neither message nor members, or a bare exception
    // without text. The failure is still reported once.
    if (reasons.empty())
        reasons.push_back("Unknown error");
    return reasons;
}

void InstallLeaderboards(Plinthos::Installer& installer) {
    installer.FastBind<LeaderboardsService, ILeaderboardsModel, ILeaderboardService>();
}

} // namespace Corvantis::Tessary
