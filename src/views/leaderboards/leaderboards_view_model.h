// What the leaderboards page shows: one of the two boards as rows, or the reason why there are none.
#pragma once

#include "engine/assets/picture.h"
#include "helmsa/mutable.h"
#include "models/leaderboards/leaderboards.h"
#include "plinthos/view_model.h"

namespace Corvantis::Tessary {

class IAnalyticsService;
class IPlayerAvatarService;
class IToastService;

enum class LeaderboardType { Local, Global };
enum class LeaderboardLayout { Leaderboards, Spinner, NoPlayers, NoInternet };

// One row with its texts ready to draw. Place may read "200+", so it cannot be relied on as a
// number.
struct PlayerLeaderboardViewData {
    std::string Place;
    Engine::SpritePtr Avatar;
    std::string Name;
    std::string Score;
};

class LeaderboardsScreenViewModel final : public Plinthos::ViewModel {
public:
    static constexpr int TopPlacesCount = 200;

    LeaderboardsScreenViewModel(ILeaderboardsModel& leaderboards, IPlayerAvatarService& avatars,
                                ILeaderboardService& service, IAnalyticsService& analytics, IToastService& toasts)
        : _leaderboards(leaderboards), _avatars(avatars), _service(service), _analytics(analytics), _toasts(toasts) {}

    // The same list is cleared and refilled whenever the board's players change, so references to
    // its rows must not be kept across PlayersChanged.
    const std::vector<PlayerLeaderboardViewData>& Players() const { return _players; }
    // Raised once the rows are complete, but before Layout and CurrentPlayerIndex are brought in
    // line with them.
    Helmsa::Event<> PlayersChanged;
    /// In `Players`; -1 when the player is not among them.
    Helmsa::IBindable<int> CurrentPlayerIndex() const { return _currentPlayerIndex; }
    Helmsa::IBindable<bool> LocalButtonShown() const;
    Helmsa::IBindable<LeaderboardType> SelectedLeaderboard() const { return _selectedLeaderboard; }
    Helmsa::IBindable<LeaderboardLayout> Layout() const { return _layout; }
    /// True only during a refresh that the player asked for.
    Helmsa::IBindable<bool> UpdatingLeaderboards() const { return _updatingLeaderboards; }

    void OnShowLeaderboards();
    Helmsa::Promise<> UpdateLeaderboards();
    void ShowGlobal() { Show(LeaderboardType::Global, _leaderboards.PlayersGlobal()); }
    void ShowLocal() { Show(LeaderboardType::Local, _leaderboards.PlayersLocal()); }

private:
    // Stops the board's callbacks, which would otherwise call into a view model that is going
    // away.
    void OnDestroyInternal() override { _boardBinding.End(); }

    void Show(LeaderboardType type, const IPlayersLeaderboard& board);
    void OnPlayersChanged(const LeaderboardPlayers& entries);
    void OnCurrentPlayerChanged(const std::optional<LeaderboardPlayerData>& player);
    void OnStateChanged(LeaderboardState state);

    ILeaderboardsModel& _leaderboards;
    IPlayerAvatarService& _avatars;
    ILeaderboardService& _service;
    IAnalyticsService& _analytics;
    IToastService& _toasts;

    // Carries the players, current player and state subscriptions of the shown board, so one End
    // drops them together.
    Helmsa::Lifetime _boardBinding;
    // Not owned, and null until the first Show. While Show binds the rows it still points to the
    // previous board.
    const IPlayersLeaderboard* _board = nullptr;
    // Same order and length as _players once the rows are rebuilt, so one index serves both. The
    // numeric score for analytics comes from here, since the rows hold only text.
    LeaderboardPlayers _entries;
    std::vector<PlayerLeaderboardViewData> _players;
    Helmsa::Mutable<int> _currentPlayerIndex{-1};
    Helmsa::Mutable<LeaderboardType> _selectedLeaderboard;
    Helmsa::Mutable<LeaderboardLayout> _layout;
    Helmsa::Mutable<bool> _updatingLeaderboards;
};

} // namespace Corvantis::Tessary
