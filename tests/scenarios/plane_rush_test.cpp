// The plane rush from the invitation to the pause after its claim, and across absences and restarts.
#include "drive/ui_survey.h"
#include "engine/clips/animation.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "models/game/game_service.h"
#include "plinthos/view_manager.h"
#include "support/contest_test.h"
#include "views/plane_rush/streak_bar.h"

#include <random>

namespace Corvantis::Tessary {
namespace {

using enum PlaneRushStateType;

// The tests drive a plane rush both through its popups and by calling its service directly, which
// spares them from playing a level for each result. A rush is prepared, starts with the first win,
// finishes when its time is over, and after a pause becomes available again. Wins and losses move
// the player's score and streak, and the bots draw their tickets from tables that the tests
// replace where they need exact scores. Enter has to come before the rush is used, and again after
// a restart or a kill.
class PlaneRushTest : public ContestTest {
protected:
    // With the race opening only at level 999, its invitation does not come between the popups of
    // the rush. Tests that want the race empty this tuning before they enter.
    PlaneRushTest() { RaceTuning = {{"OpenLevel", 999}}; }

    // A table with a single row of chance 100, so that a draw from it gives exactly this number of
    // tickets.
    static Json Always(int tickets) {
        return {{"TicketsChanceConfigs", Json::array({{{"Chance", 100}, {"Multiplier", tickets}}})}};
    }

    // The progress applied here is the first win, the one that starts the rush, so the player
    // already has one ticket and a streak when a test goes on.
    void StartRush() {
        Enter();
        Ready();
        Rush().PrepareNewRush();
        Rush().ApplyProgressLevel();
    }

    int Win() {
        Rush().ApplyProgressLevel();
        return Rush().PlayerPlane()->Score();
    }

    // The bots draw before the streak is reset, so they still use the table of the streak that the
    // loss ends.
    void Lose() {
        Rush().CalculateEnemyTickets();
        Rush().ResetTicketsMultiplier();
    }

    PlaneRushStateType State() { return Rush().StateType().Value(); }
    auto CountBotsOn(int tickets) { return std::ranges::count(Scores(Rush().Enemies()), tickets); }
};

TEST_F(PlaneRushTest, TheInvitationLeadsIntoALevelWhoseWinStartsTheRush) {
    Enter();
    Tap("RushInfoPopup/start");
    Run(0.1);
    // The ten hours already run from the tap on the invitation, before any level is won, and the
    // timer rounds down.
    EXPECT_EQ(TextOf("RushIndicator/timer"), "9h 59m");
    Tap("RushHowItWorksPopup/ok");
    Tap("PlayStartPopup/play");
    Until("GameOverlay");
    Ready();
    Do("play win");

    EXPECT_EQ(LastParam("rush_started", "rush_duration"), "10");
    EXPECT_EQ(Rush().PlayerPlane()->Score(), 1);
    // Five bots have one ticket as well, so a tie leaves the player in front.
    EXPECT_EQ(Rush().PlayerPlane()->Place(), 1);
    EXPECT_EQ(CountBotsOn(1), 5);
    // With the five above this makes 49 bots, 50 places with the player.
    EXPECT_EQ(CountBotsOn(0), 44);
    Ready();
    EXPECT_EQ(LastParam("rush_modal_opened", "type"), "progress");
}

// The invitation stays in sight under the rules, and under the play popup that follows them.
TEST_F(PlaneRushTest, TheInvitationStaysUnderItsRules) {
    Enter();
    Tap("RushInfoPopup/start");
    Run(0.5);
    EXPECT_TRUE(IsVisible("RushHowItWorksPopup/ok"));
    EXPECT_TRUE(IsVisible("RushInfoPopup/description"));
    // Wholly behind the rules, the mascot too, and nothing of it showing around them.
    const Engine::Rect rules = Engine::ScreenRect(*FindUi(GetWorld(), "RushHowItWorksPopup/panel").Node);
    const Engine::Rect invitation = Engine::ScreenRect(*FindUi(GetWorld(), "RushInfoPopup/window").Node);
    // The union equals the first rectangle only if the second lies entirely within it.
    EXPECT_EQ(rules.Union(invitation), rules);
    Tap("RushHowItWorksPopup/ok");
    Run(0.5);
    EXPECT_TRUE(IsVisible("PlayStartPopup/play"));
    EXPECT_TRUE(IsVisible("RushInfoPopup/description"));
    EXPECT_FALSE(IsVisible("RushHowItWorksPopup/ok"));
}

// The light moves on from the previous streak; past the last multiplier that one plays its lighting again.
TEST_F(PlaneRushTest, TheStreakBarLightsTheMultiplierThatTheNextWinPays) {
    Enter();
    // Each step as it plays, stands lit or neither.
    const std::tuple<int, int, std::string> cases[] = {
        {1, 0, "PP-"}, {1, 1, "-L-"}, {3, 2, "--P"}, {4, 3, "--L"}, {-1, 0, "---"},
    };
    for (const auto& [streak, previous, expected] : cases) {
        Engine::Node& bar = GetWorld().Get<Engine::Templates>().Instantiate("RushStreakBar", GetWorld().Root());
        bar.Get<StreakBar>()->Init({1, 2, 3}, streak, previous);
        std::string seen;
        // The animation is asked first, so a step that is playing counts as P whether or not its
        // lit node is active.
        for (StreakViewComponent* step : bar.GetAllInChildren<StreakViewComponent>())
            seen += step->GetNode().Get<Engine::Animation>()->IsPlaying() ? 'P'
                    : step->GetNode().Find("lit")->IsActiveSelf()         ? 'L'
                                                                          : '-';
        EXPECT_EQ(seen, expected) << streak << " after " << previous;
        bar.Destroy();
    }
}

// A streak stored below zero counts as none: the next win pays the first multiplier.
TEST_F(PlaneRushTest, TheMissOutLineOfANegativeStreakShowsTheFirstMultiplier) {
    StartRush();
    Win();
    Do("set WasGameClosed 0");
    Restart();
    Json state = File("PlaneRushState.json");
    state["WinStreak"] = -1;
    // Written between the restart and Enter, so that the game reads the changed streak as it
    // starts.
    Get<Engine::DataFolder>().Write("PlaneRushState.json", state.dump());
    Enter();
    // The stored value is loaded as it is, which makes the popup below responsible for treating it
    // as no streak.
    ASSERT_EQ(Rush().WinStreak(), -1);
    Await(Get<Plinthos::IViewManager>().Open("PopupLayer", "PlaneRushMissOutPopup"));
    EXPECT_EQ(TextOf("PlaneRushMissOutPopup/multiplier"), "x1");
}

TEST_F(PlaneRushTest, ClosingThePlayPopupRemovesTheRulesAndTheInvitation) {
    Enter();
    Tap("RushInfoPopup/start");
    Tap("RushHowItWorksPopup/ok");
    Tap("PlayStartPopup/close");
    Run(0.5);
    EXPECT_FALSE(IsShowing("RushInfoPopup"));
    // The rush was prepared when the invitation was accepted, and closing the play popup does not
    // undo that.
    EXPECT_EQ(State(), ReadyToStart);
}

// The race's invitation comes next, but not over a popup that the player opened from the rush's.
TEST_F(PlaneRushTest, TheNextInvitationWaitsForThePopupOpenedInPlaceOfThisOne) {
    RaceTuning = Json::object();
    Enter();
    Until("RushInfoPopup");
    Do("open PopupLayer Settings");
    Run(1);
    EXPECT_TRUE(IsShowing("Settings"));
    Do("close PopupLayer");
    Until("RaceInfoPopup");
}

// The player may leave for a level while the invitation waits for the popup layer; it must not open over the level.
TEST_F(PlaneRushTest, AnInvitationThatWaitedStaysAwayFromTheLevelThatThePlayerStarted) {
    RaceTuning = Json::object();
    Enter();
    Until("RushInfoPopup");
    Do("open PopupLayer Settings");
    Run(1);
    // Not awaited, because the popup layer has to become free while the level is still starting.
    const auto started = Get<IGameService>().StartGameOnCurrentLevel(false);
    Do("close PopupLayer");
    // Up to ten seconds, checked frame by frame so that a popup shown only briefly is noticed too.
    // If the level does not start in that time, the expectation after the loop fails.
    for (int frame = 0; frame < 600 && !started.IsSucceeded(); ++frame) {
        Run(1.0 / 60);
        ASSERT_FALSE(IsShowing("RaceInfoPopup")) << frame;
    }
    EXPECT_TRUE(IsShowing("GameOverlay"));
}

TEST_F(PlaneRushTest, TheStreakPaysThePlayerAndChoosesTheBotsTable) {
    // No bot gains a ticket from the win that starts the rush, so the sums below begin at zero.
    RushTuning["FirstLevelEnemyPercent"] = {{"MinPercent", 0}, {"MaxPercent", 0}};
    RushTuning["MovementChanceAfterWin"]["StreakMovementChances"] = {Always(1), Always(10), Always(100)};
    StartRush();
    // A braced list is evaluated from left to right, so the wins happen in order. The player has 1
    // from the start and gains 2, 3 and 3, as the multiplier stops at the third.
    EXPECT_EQ((std::vector{Win(), Win(), Win()}), (std::vector{3, 6, 9}));
    // The three wins draw from the second table, the third and the third again: 10 + 100 + 100.
    EXPECT_EQ(CountBotsOn(210), 49);
    Lose();
    EXPECT_EQ(Win(), 10);
    // The loss still drew 100 from the third table and the win after it drew 1 from the first: 210
    // + 100 + 1. The player gained only 1 as well, and comes last with 10.
    EXPECT_EQ(CountBotsOn(311), 49);
    EXPECT_EQ(Rush().PlayerPlane()->Place(), 50);
}

TEST_F(PlaneRushTest, ARestartKeepsTheStreakUnlessALevelWasLeftRunning) {
    RushTuning["FirstLevelEnemyPercent"] = {{"MinPercent", 0}, {"MaxPercent", 0}};
    RushTuning["MovementChanceByTime"] = Always(1);
    StartRush();
    Win();
    // Marks that no level was left running, without which the restart would cost the streak.
    Do("set WasGameClosed 0");
    Restart(95 * 60);
    Enter();
    EXPECT_EQ(Rush().WinStreak(), 2);
    EXPECT_EQ(CountBotsOn(3), 49);
    // The player has 1 + 2 = 3 tickets, the same as the bots, and is placed first among equals.
    EXPECT_EQ(Rush().PlayerPlane()->Place(), 1);

    Do("set WasGameClosed 1");
    Restart();
    Enter();
    EXPECT_EQ(Rush().WinStreak(), 0);
}

TEST_F(PlaneRushTest, AKillAfterTheWinThatStartsTheRushKeepsIt) {
    Enter();
    Tap("RushInfoPopup/start");
    Tap("RushHowItWorksPopup/ok");
    Tap("PlayStartPopup/play");
    Until("GameOverlay");
    Ready();
    Do("play win");
    Until("WinPopup");
    ASSERT_EQ(State(), InProcess);

    // The started rush must have been stored by the time the win popup shows, since the game is
    // ended right there.
    Kill();
    Enter();
    ASSERT_EQ(State(), InProcess);
    EXPECT_EQ(Rush().PlayerPlane()->Score(), 1);
}

TEST_F(PlaneRushTest, TheClaimPaysThePlaceAndStartsThePause) {
    RushTuning["SecondPlaceRewards"] = Json::array({{{"Id", "COINS_REWARD"}, {"Value", 77}}});
    StartRush();
    const int coins = Do("state")["coins"];
    // Five tickets put one bot ahead of the player, who has one, so the claim pays the second
    // place.
    Rush().Enemies().front()->AddScore(5);
    Lose();
    Away(10 * Hour);
    Run(0.1);
    Tap("RushIndicator/button");
    Tap("RushWindow/RushRow/chest");
    EXPECT_TRUE(IsVisible("RushWindow/preview/amount"));
    Tap("RushWindow/claim");
    EXPECT_FALSE(IsVisible("RushWindow/preview/amount"));
    TakeChest();
    Until("MainScreen");
    EXPECT_EQ(LastParam("rush_chest_collected", "user_rush_place"), "2");
    EXPECT_EQ(Stored("RushFinishedCount"), 1);
    EXPECT_FALSE(IsVisible("RushIndicator/button"));

    const Json player = File("PlaneRushState.json")["Player"];
    // Makes sure that the comparison at the end is not between two empty records.
    ASSERT_GT(player["TicketsCount"], 0);
    // Four hours into the pause the rush is still closed, and the fifth hour below opens it again.
    // The coins are checked after the kill, so they must have been stored.
    Kill(4 * Hour);
    Enter();
    EXPECT_EQ(State(), Closed);
    EXPECT_EQ(Do("state")["coins"], coins + 77);
    Away(Hour);
    Run(0.1);
    EXPECT_EQ(State(), Available);
    const Json kept = File("PlaneRushState.json");
    EXPECT_EQ(kept["Player"], player) << "the last rush stays in the file through the pause, until the next one";
    EXPECT_EQ(kept["Enemies"].size(), 49u);
}

// The bubble writes minutes as "m" in every language, and still counts a reward it does not know.
TEST_F(PlaneRushTest, TheRewardBubbleWritesWholeMinutesAndCountsAnUnknownReward) {
    ExpectError("Unknown reward!");
    // 1799.9 seconds are a little under 30 minutes and must be written as 29, cut off and not
    // rounded up.
    RushTuning["FirstPlaceRewards"] =
        Json::array({{{"Id", "INF_LIVES_REWARD"}, {"Value", 1799.9}}, {{"Id", "REMOVE_ADS"}, {"Value", 1}}});
    StartRush();
    Do("locale RU");
    Tap("RushIndicator/button");
    Tap("RushWindow/RushRow/chest");
    EXPECT_EQ(TextOf("RushWindow/preview/rewards/RewardView/amount"), "29m");
    EXPECT_EQ(TextOf("RushWindow/preview/rewards/RewardView#2/amount"), "x1");
}

// Three sittings of eight levels a day, the rest of the day away.
TEST_F(PlaneRushTest, TheShippedBotsLetAPlayerWhoWinsSevenLevelsInTenReachThePodiumInSomeRushesOnly) {
    RushTuning = Shipped("planeRushConfig");
    Enter();
    Ready();
    // A fixed seed gives the same run of wins and losses each time the test is run.
    std::mt19937 player(7);
    std::bernoulli_distribution wins(0.7);
    constexpr int Rushes = 40;
    int podiums = 0;
    for (int rush = 0; rush < Rushes; ++rush) {
        Rush().PrepareNewRush();
        for (int sitting = 0; sitting < 3; ++sitting) {
            for (int level = 0; level < 8; ++level)
                wins(player) ? static_cast<void>(Win()) : Lose();
            Away(7 * Hour);
        }
        Away(4 * Hour);
        Run(0.1);
        ASSERT_EQ(State(), Finished);
        // The comparison adds one for a place among the first three and zero otherwise.
        podiums += Rush().PlayerPlane()->Place() <= 3;
        Rush().CompleteRush();
        Away(Shipped("planeRushConfig")["DelayHours"].get<int>() * Hour);
        Run(0.1);
        ASSERT_EQ(State(), Available);
    }
    // Of 40 rushes, 9 to 31 may end on the podium: the bounds are 8 and 32, and both are excluded.
    EXPECT_GT(podiums, Rushes / 5);
    EXPECT_LT(podiums, Rushes * 4 / 5);
}

TEST_F(PlaneRushTest, ARushThatNeverStartedOnlyPauses) {
    Enter();
    Rush().PrepareNewRush();
    // Eleven hours outlast the ten of the rush. As no win started it, it goes directly to the
    // pause, with nothing to claim.
    Restart(11 * Hour);
    Enter();
    EXPECT_EQ(State(), Closed);
    Away(5 * Hour);
    Run(0.2);
    EXPECT_EQ(State(), Available);
}

TEST_F(PlaneRushTest, ThePauseAfterARushWaitsNoLongerForAClockSetBack) {
    Enter();
    Rush().PrepareNewRush();
    Restart(11 * Hour);
    Enter();
    EXPECT_EQ(State(), Closed);
    Restart(Hour);
    // Changed while the game is down, so that it starts with a clock a year behind the one that
    // began the pause. Five hours must still be enough, not a year and five hours.
    Options.Now -= std::chrono::days(365);
    Enter();
    Away(5 * Hour);
    Run(0.2);
    EXPECT_EQ(State(), Available);
}

TEST_F(PlaneRushTest, ThePlayersRowIsPinnedUntilItScrollsIntoSight) {
    RushTuning["MovementChanceAfterWin"]["StreakMovementChances"] = Json::array({Always(9)});
    StartRush();
    // The loss gives the bots nine tickets or more against the player's one, which puts the
    // player's row at the very bottom.
    Lose();
    Tap("RushIndicator/button");
    Until("RushWindow");
    Run(1);
    EXPECT_EQ(TextOf("RushWindow/pinned/place"), "50");
    // Limited to ten swipes, so that a row that never comes into sight fails the test instead of
    // hanging it.
    for (int swipe = 0; swipe < 10 && IsVisible("RushWindow/pinned/number"); ++swipe) {
        Do("drag 540 1800 540 900 0.1");
        Run(0.5);
    }
    EXPECT_FALSE(IsVisible("RushWindow/pinned/number"));
}

} // namespace
} // namespace Corvantis::Tessary
