// The rules of the climb.
#include "models/win_x/win_x.h"

#include <gtest/gtest.h>

namespace Corvantis::Tessary {
namespace {

using enum WinXEventStateType;

// Checks how a win and a loss move the climber over fifteen levels with checkpoints at 5, 10 and
// 15. A WinX writes into the record that it shares with its maker, so each result is read both
// from the object and from the record.
std::shared_ptr<WinXStateModel> Record(WinXEventStateType stage, int step) {
    const auto state = std::make_shared<WinXStateModel>();
    state->StateType = stage;
    state->PassedLevels = step;
    return state;
}

WinX Climber(const std::shared_ptr<WinXStateModel>& state) {
    return WinX({.RewardModels = {{.Level = 12}}, .CheckPoints = {5, 10, 15}, .MaxLevels = 15}, {}, state, {});
}

TEST(WinXRulesTest, AWinClimbsAndALossFallsToTheLastCheckpoint) {
    // A loss at 12 falls to 10, one at 3 to 0 as no checkpoint is reached yet, and one at 10
    // stays. A record of 20, beyond the last level, comes to 15 either way.
    const struct {
        WinXEventStateType Stage;
        int Step, AfterWin, AfterLoss;
        bool WinCallsFromLobby;
    } cases[] = {
        {ReadyToStart, 0, 0, 0, true},  {InProcess, 3, 4, 0, false},   {InProcess, 4, 5, 0, true},
        {InProcess, 10, 11, 10, false}, {InProcess, 12, 13, 10, true}, {InProcess, 20, 15, 15, true},
        {Finished, 13, 13, 13, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Step);
        // The record follows at once, to be saved with the level's result.
        const auto won = Record(each.Stage, each.Step);
        WinX winner = Climber(won);
        winner.IncreaseLevel();
        EXPECT_EQ(winner.CurrentLevel().Value(), each.AfterWin);
        EXPECT_EQ(won->PassedLevels, each.AfterWin);
        EXPECT_EQ(winner.IsNeedShowFromLobby(), each.WinCallsFromLobby);

        // The win has already moved the first record, so the loss starts from one of its own.
        const auto lost = Record(each.Stage, each.Step);
        WinX loser = Climber(lost);
        loser.Reset();
        EXPECT_EQ(loser.CurrentLevel().Value(), each.AfterLoss);
        EXPECT_EQ(lost->PassedLevels, each.AfterLoss);
    }
}

} // namespace
} // namespace Corvantis::Tessary
