// Follows the selected board.
#include "views/leaderboards/leaderboards_view_model.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/profile_events.h"
#include "core/ui/overlays/toast_service.h"
#include "helmsa/promise_tool.h"
#include "models/profile/profile.h"

namespace Corvantis::Tessary {
namespace {

/// A region needs more players than this to get a tab.
constexpr std::size_t LocalPlayersLimit = 10;

// Place 200 reads "200" and place 201 reads "200+", because the limit itself still counts as a top
// place.
std::string PlaceText(int place) {
    constexpr int Top = LeaderboardsScreenViewModel::TopPlacesCount;
    return place <= Top ? std::to_string(place) : std::to_string(Top) + "+";
}

LeaderboardLayout LayoutWithoutPlayers(LeaderboardState state) {
    if (state == LeaderboardState::Loading)
        return LeaderboardLayout::Spinner;
    return state == LeaderboardState::ErrorNoInternet ? LeaderboardLayout::NoInternet : LeaderboardLayout::NoPlayers;
}

} // namespace

Helmsa::IBindable<bool> LeaderboardsScreenViewModel::LocalButtonShown() const {
    return _leaderboards.PlayersLocal().Players().ConvertTo(
        [](const LeaderboardPlayers& players) { return players->size() > LocalPlayersLimit; });
}

void LeaderboardsScreenViewModel::OnShowLeaderboards() {
    // The refresh is started but not awaited, so ShowGlobal first shows what the board already
    // holds and the bindings bring the rest.
    _service.UpdateLeaderboards();
    ShowGlobal();
}

Helmsa::Promise<> LeaderboardsScreenViewModel::UpdateLeaderboards() {
    if (_updatingLeaderboards.Value())
        co_return;
    // Set before the first co_await, so a second call made while this one waits returns at the
    // guard above.
    _updatingLeaderboards.SetValue(true);
    co_await Helmsa::Ended(_service.UpdateLeaderboards());
    // One pull asks twice, as a drag and as a drop, and offline the update is over in between.
    co_await NextFrame();
    _updatingLeaderboards.SetValue(false);
}

// The rows come first, and are judged once by the state of the board that showed before.
void LeaderboardsScreenViewModel::Show(LeaderboardType type, const IPlayersLeaderboard& board) {
    // Ends all three subscriptions to the previous board, which could otherwise still write its
    // rows and state over the new ones.
    _boardBinding.End();
    board.Players().Bind(_boardBinding, this, &LeaderboardsScreenViewModel::OnPlayersChanged);
    _board = &board;
    board.CurrentPlayer().Bind(_boardBinding, this, &LeaderboardsScreenViewModel::OnCurrentPlayerChanged);
    board.State().Bind(_boardBinding, this, &LeaderboardsScreenViewModel::OnStateChanged);
    _selectedLeaderboard.SetValue(type);

    // Read after the bindings, which have by then set the index for this board. An index of -1
    // reports a score of -1 without touching the entries.
    const int index = _currentPlayerIndex.Value();
    _analytics.FireEvent(
        Events::LeaderboardsOpened(type == LeaderboardType::Global, index, index < 0 ? -1 : (*_entries)[index].Score));
}

void LeaderboardsScreenViewModel::OnPlayersChanged(const LeaderboardPlayers& entries) {
    _entries = entries;
    _players.clear();
    for (const LeaderboardPlayerData& entry : *entries)
        _players.push_back({PlaceText(entry.Place), _avatars.GetAvatarSprite(entry.AvatarId), entry.Name,
                            std::to_string(entry.Score)});
    PlayersChanged();
    // The layout depends on whether there are rows, so new rows need the state judged again even
    // if it did not change. Before the first board is set, NotLoaded is used.
    OnStateChanged(_board ? _board->State().Value() : LeaderboardState::NotLoaded);
    OnCurrentPlayerChanged(_board ? _board->CurrentPlayer().Value() : std::nullopt);
}

void LeaderboardsScreenViewModel::OnCurrentPlayerChanged(const std::optional<LeaderboardPlayerData>& player) {
    // Searches from the back by place, so among equal places the last row wins: with places 1, 2,
    // 2, 3 and a player at 2 the index goes from 3 to 2. No player, no rows and no match all end
    // at -1.
    int index = player ? static_cast<int>(_entries->size()) - 1 : -1;
    while (index >= 0 && (*_entries)[index].Place != player->Place)
        --index;
    _currentPlayerIndex.SetValue(index);
}

void LeaderboardsScreenViewModel::OnStateChanged(LeaderboardState state) {
    using enum LeaderboardState;
    const LeaderboardLayout layout = _players.empty() ? LayoutWithoutPlayers(state) : LeaderboardLayout::Leaderboards;
    // Offline, the toast is for rows that stay on screen; without rows the NoInternet layout
    // already gives the reason. Invalid and Error show it either way.
    if (state == Invalid || state == Error || (state == ErrorNoInternet && !_players.empty()))
        _toasts.ShowToast("LEADERBOARDS_ERROR");
    if (state == ErrorNoInternet)
        _analytics.FireEvent(Events::LeaderboardsUnstableInternet());
    if (layout == LeaderboardLayout::NoPlayers)
        _analytics.FireEvent(Events::LeaderboardsNoPlayers());
    _layout.SetValue(layout);
}

} // namespace Corvantis::Tessary
