// The play history across launches.
#include "core/history/sessions_history.h"
#include "support/game_test.h"

namespace Corvantis::Tessary {
namespace {

using SessionsHistoryTest = GameTest;

// The result and time of a game go to the one begun last. The first game is begun and never ended,
// so it comes back with no time and a false result.
TEST_F(SessionsHistoryTest, RemembersGamesButNotDefeats) {
    auto* history = &Get<ISessionsHistoryService>();
    history->Initialize();
    history->BeginGame(7);
    history->BeginGame(7);
    history->EndGame(true, 12.5f);
    // The latest game already has its result, so this second ending must leave its 12.5 seconds
    // alone.
    history->EndGame(false, 99);
    history->LoseGame();
    Kill();

    // The service is fetched again because the pointer from before Kill belongs to the launch that
    // has ended.
    history = &Get<ISessionsHistoryService>();
    history->Initialize();
    const std::vector<GameData> games = history->GetGameData(7);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_FALSE(history->GetFirstGameData(7)->Result);
    EXPECT_EQ(games[0].SpentTime(), std::nullopt);
    EXPECT_EQ(games[1].SpentTime(), 12.5f);
    EXPECT_TRUE(history->GetCurrentSession().Games.empty());
    EXPECT_EQ(history->DefeatCount(), 0);
}

TEST(SessionData, FindsRunsOfWins) {
    // The run may stand anywhere: "WWL" holds two wins in a row although it ends in a defeat,
    // while "WLW" has two wins that are not neighbours. A run of 0 is found even with no games.
    for (const auto& [results, row, expected] :
         {std::tuple{"WLWW", 2, true}, {"WLW", 2, false}, {"WWL", 2, true}, {"", 0, true}, {"", 1, false}}) {
        SessionData session;
        for (const char result : std::string_view(results))
            session.Games.push_back({.Result = result == 'W'});
        EXPECT_EQ(session.IsContainsWinInRow(row), expected) << results;
    }
}

} // namespace

} // namespace Corvantis::Tessary
