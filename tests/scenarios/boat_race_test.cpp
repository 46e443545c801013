// The boat race from the invitation to the chest, and across absences and restarts.
#include "core/application/application_service.h"
#include "drive/level/level_bot.h"
#include "drive/ui_survey.h"
#include "engine/ui/canvas.h"
#include "models/profile/profile.h"
#include "support/contest_test.h"
#include "support/popup_sight.h"
#include "views/race/boat_view.h"

#include <gmock/gmock.h>

#include <random>
#include <set>

namespace Corvantis::Tessary {
namespace {

using testing::_;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::Pair;
using Names = std::vector<std::string>;

class BoatRaceTest : public ContestTest {
protected:
    // Puts the other contest's unlock level out of reach, so its popups and events stay out of
    // these tests. A test that needs it replaces this tuning before entering the game.
    BoatRaceTest() { RushTuning = {{"UnlockLevel", 999}}; }

    // Goes straight to a running race, past the invitation, the rules and the search. Tuning and
    // options have to be set before the call, since it enters the game.
    void StartRace() {
        Enter();
        Ready();
        Race().StartNewRace();
        Race().EnemyFound();
    }

    void Win(int levels = 1) {
        for (; levels > 0; --levels) {
            // The player is counted before the bots move, and the order decides close races: a win
            // that reaches the target ends the race before the bots' turn.
            Race().AddPlayerPassedLevel();
            Race().CalculateEnemyPassedLevelsAfterMatch();
        }
    }

    void OpenWindow() {
        Tap("RaceIndicator/button");
        Until("RaceWindow");
    }
};

TEST_F(BoatRaceTest, TheInvitationLeadsThroughTheRulesAndTheSearchIntoALevel) {
    Enter();
    Tap("RaceInfoPopup/start");
    Tap("RaceHowItWorksPopup/ok");
    Until("RaceWindow");
    EXPECT_EQ(Stored("RaceHowItWorks"), 1);
    EXPECT_EQ(Stored("SerchingEnemy"), 0);
    EXPECT_EQ(EventsNamed("race_started").size(), 1u);
    // Discards the sounds so far, so that the check below covers just the 1.6 seconds in which the
    // play button appears.
    GetDriver().TakeSounds();
    Run(1.3);
    EXPECT_FALSE(IsVisible("RaceWindow/play"));
    EXPECT_TRUE(IsVisible("RaceWindow/close"));
    Run(0.3);
    EXPECT_TRUE(IsVisible("RaceWindow/play"));
    EXPECT_EQ(GetDriver().TakeSounds(), Names{});

    // Thirteen characters are cut to ten, "Ёжик-Ёжико". The cut has to count characters and not
    // bytes, as each of these Cyrillic letters takes two bytes in UTF-8.
    Get<IPlayerProfileService>().SetNickname("Ёжик-Ёжикович");
    Away(1);
    const Json state = File("RaceState.json");
    EXPECT_EQ(state["Player"], Json({{"Name", "Ёжик-Ёжико"}, {"PassedLevels", 0}, {"Place", 1}}));
    std::set<std::string> names;
    // Everyone has zero levels, and the player stands first in the tie, so the bots hold places 2
    // to 5. The set shrinks below four if two bots share a name.
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(state["Enemies"][index]["Place"], index + 2);
        names.insert(state["Enemies"][index]["Name"]);
    }
    EXPECT_EQ(names.size(), 4u);

    Tap("RaceWindow/play");
    Tap("PlayStartPopup/play");
    Until("GameOverlay");
    Ready();
    Do("play win");
    EXPECT_EQ(Race().Player()->Score(), 1);
    EXPECT_TRUE(Race().ShowRaceMainFromLobby());
}

// The way the long trials take part in the race: nothing but the invitation's, the rules' and the level's own buttons.
TEST_F(BoatRaceTest, APlayerWhoJoinsIsLedFromTheInvitationIntoTheRacesLevel) {
    Enter();
    Do("ready join");
    EXPECT_EQ(EventsNamed("race_started").size(), 1u);
    EXPECT_TRUE(IsPlaying(GetDriver()));
    Do("play win");
    EXPECT_EQ(Race().Player()->Score(), 1);
}

// An invitation with its mascot is taller than the rules that it opens, and steps back so as not to show around them.
TEST_F(BoatRaceTest, EachInvitationLiesWhollyBehindItsRules) {
    // The other contest stays closed, so that its own invitation does not come first.
    const std::tuple<std::string, std::string, bool> invitations[] = {{"RaceInfoPopup", "RaceHowItWorksPopup", true},
                                                                      {"RushInfoPopup", "RushHowItWorksPopup", false}};
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1536, 2048}})
        for (const auto& [invitation, rules, isRace] : invitations) {
            // An empty object leaves a contest at its usual tuning, while 999 closes it. The two
            // contests name their opening level differently, so the keys are not interchangeable.
            RaceTuning = isRace ? Json::object() : Json{{"OpenLevel", 999}};
            RushTuning = isRace ? Json{{"UnlockLevel", 999}} : Json::object();
            Options.ScreenSize = screen;
            // Six rounds are played, three screens by two contests. Each needs a new player, for
            // whom the invitation and its rules come up again, and the restart has to follow the
            // new options.
            RestartAsANewPlayer();
            Enter();
            Tap(invitation + "/start");
            // Gives the rules a second to settle before the two popups are measured against each
            // other.
            Run(1);
            ExpectWhollyBehind(GetWorld(), invitation, rules, fmt::format(" at {}x{}", screen.x, screen.y));
        }
}

TEST_F(BoatRaceTest, TheThirdStartSkipsTheRules) {
    // Stands for two starts already made; the stored number goes up by one with each showing of
    // the rules, as the first test sees it go to 1.
    Do("set RaceHowItWorks 2");
    Enter();
    Tap("RaceInfoPopup/start");
    Until("RaceWindow");
    EXPECT_TRUE(EventsNamed("race_guide_opened").empty());
}

TEST_F(BoatRaceTest, AWinnerCanOnlyClaimAndIsPaidOnceEvenAcrossACrash) {
    // One group with one reward at chance 1 makes the chest predictable: exactly 70 coins.
    RaceTuning = Json::parse(R"({"FirstPlaceRewards": {"Groups": [
        {"Elements": [{"Reward": {"Id": "COINS_REWARD", "Value": 70}, "Chance": 1}]}]}})");
    // With four races finished before, this one is the fifth and must send races_passed_5 once, in
    // spite of the absence between the win and the window.
    Do("set FinishedCount 4");
    StartRace();
    const int coins = Do("state")["coins"];
    // Three levels are the target when the tuning does not name another, so the race is over here.
    Win(3);
    Away(1);
    OpenWindow();
    EXPECT_EQ(EventsNamed("races_passed_5").size(), 1u);
    for (const char* button : {"play", "close", "home", "howItWorks", "tryAgain"})
        EXPECT_FALSE(IsVisible(std::string("RaceWindow/") + button)) << button;

    Tap("RaceWindow/claim");
    TakeChest();
    Run(2.8);
    EXPECT_EQ(LastParam("race_modal_claim_pressed", "user_race_place"), "1");
    EXPECT_EQ(LastParam("race_chest_collected", "user_race_place"), "1");
    Until("MainScreen");
    EXPECT_EQ(TakeEvents("race"), (Names{"race_modal_closed win", "race_win"}));

    // The kill comes after the reward was taken. On the next start the race must be closed and the
    // coins up by 70, not by 140.
    Kill();
    const Json kept = File("RaceState.json");
    EXPECT_EQ(kept["Player"]["PassedLevels"], 3) << "the last race stays in the file until the next one starts";
    EXPECT_EQ(kept["Enemies"].size(), 4u);
    Enter();
    EXPECT_EQ(Race().State().Value(), RaceState::Available);
    EXPECT_EQ(Do("state")["coins"], coins + 70);
}

TEST_F(BoatRaceTest, AKillAfterAWinKeepsTheBoatsWhereTheWinLeftThem) {
    // Every bot moves exactly one level after a win. Moving them a second time on loading would
    // therefore always show in the scores, where a random chance might hide it.
    RaceTuning = {{"MovementChanceAfterWin", {{"ZeroLevel", 0}, {"OneLevel", 100}}}};
    StartRace();
    Do("start");
    Do("play win");
    Until("WinPopup");
    const std::vector<int> enemies = Scores(Race().Enemies());
    ASSERT_EQ(Race().Player()->Score(), 1);

    Kill();
    Enter();
    ASSERT_EQ(Race().State().Value(), RaceState::InProcess);
    EXPECT_EQ(Race().Player()->Score(), 1);
    EXPECT_EQ(Scores(Race().Enemies()), enemies);
}

TEST_F(BoatRaceTest, ARaceLostByPlaceLeadsBackToTheInvitation) {
    // With no chance of standing still and none of moving a single level, a bot gains at least two
    // levels a round. Two rounds are thus enough for the target of 4, and the player, still at
    // zero, comes fifth.
    RaceTuning = {{"TargetLevelCount", 4}, {"MovementChanceAfterWin", {{"ZeroLevel", 0}, {"OneLevel", 0}}}};
    // The largest value of a signed 32-bit integer: adding this lost race to the count would
    // overflow it.
    Do("set FinishedCount 2147483647");
    StartRace();
    Race().CalculateEnemyPassedLevelsAfterMatch();
    Race().CalculateEnemyPassedLevelsAfterMatch();
    EXPECT_EQ(Race().Player()->Place(), 5);

    GetDriver().TakeSounds();
    OpenWindow();
    EXPECT_THAT(GetDriver().TakeSounds(), Not(Contains("Defeat")));
    // Empties the recorded race events, so the exact list below starts with the tap.
    TakeEvents("race");
    Tap("RaceWindow/tryAgain");
    Until("RaceInfoPopup");
    EXPECT_EQ(TakeEvents("race"), (Names{"race_modal_try_again_pressed", "race_modal_closed lose_place", "race_lose",
                                         "race_start_modal_open"}));
    EXPECT_EQ(Stored("FinishedCount"), 2147483647) << "the count stops at the largest";
}

// The squarest screen gives each lane less height than a boat was drawn for.
TEST_F(BoatRaceTest, TheBoatsKeepToTheirLanesOnATablet) {
    // Has to be set before the race starts, because the game is launched with it.
    Options.ScreenSize = {1536, 2048};
    StartRace();
    OpenWindow();
    Run(1);
    std::vector<Engine::Rect> boats;
    for (const BoatView* lane : GetWorld().Root().GetAllInChildren<BoatView>())
        boats.push_back(Engine::ScreenRect(*lane->GetNode().Find("track/boat")));
    ASSERT_EQ(boats.size(), 5u);
    // Compares each boat with the one in the lane before it, four pairs for five boats. An empty
    // intersection means that the two do not overlap on screen.
    for (std::size_t lane = 1; lane < boats.size(); ++lane)
        EXPECT_TRUE(boats[lane - 1].Intersection(boats[lane]).IsEmpty()) << lane;
}

// The standings are a sub-view of other popups, which may outlive the race they show.
TEST_F(BoatRaceTest, TheStandingsShowNobodyWithoutARace) {
    Enter();
    Ready();
    // No race has been started at this point, so the popup is opened by command and has no
    // contestants to list.
    Do("open PopupLayer RaceStatusPopup");
    Run(1);
    EXPECT_TRUE(IsShowing("RaceStatusPopup"));
}

// The standings that a level's popups show read from the first place, on the left, to the last.
TEST_F(BoatRaceTest, TheStandingsReadFromTheFirstPlaceOnTheLeft) {
    StartRace();
    Win();
    OpenWindow();
    Run(2);
    Tap("RaceWindow/play");
    Until("PlayStartPopup");
    Run(1);
    std::vector<std::pair<float, std::string>> medals;
    for (const UiNode& medal : MatchUi(GetWorld(), "PlayStartPopup/place/number"))
        medals.emplace_back(medal.Bounds.Min.x, medal.Label()->Text());
    // Pairs sort by their first member, the left edge, which turns the order on screen into the
    // order of the list. The edges themselves are then ignored.
    std::ranges::sort(medals);
    EXPECT_THAT(medals, ElementsAre(Pair(_, "1"), Pair(_, "2"), Pair(_, "3"), Pair(_, "4"), Pair(_, "5")));
}

TEST_F(BoatRaceTest, ThePlayerArrivesBeforeTheBotsMove) {
    RaceTuning = {{"MovementChanceAfterWin", {{"ZeroLevel", 0}, {"OneLevel", 100}}}};
    StartRace();
    // The bots move after the first and second win and stand at 2. The third win takes the player
    // to 3 and ends the race, so their third move does not happen.
    Win(3);
    EXPECT_EQ(Race().FinishedState().Value(), RaceFinishedState::Win);
    EXPECT_EQ(Race().Player()->Place(), 1);
    EXPECT_EQ(Scores(Race().Enemies()), std::vector(4, 2));
}

// Half a pair of chances from the remote configuration changes nothing.
TEST_F(BoatRaceTest, RemoteChancesReplaceTheShippedOnesOnlyAsAPair) {
    RaceTuning = {{"TargetLevelCount", 20}};
    const Json moveOne = {{"ZeroLevel", 0}, {"OneLevel", 100}};
    // Carries the chances after a win but not those by time. The whole pair is then ignored, and
    // the bots stay at 0 although the remote chance would move them for certain.
    Json remote = {{"UnlockLevel", OpenLevel}, {"MovementChanceAfterWin", moveOne}};
    Do("remote " + Json{{"RaceConfig", remote}}.dump());
    StartRace();
    Win();
    EXPECT_EQ(Scores(Race().Enemies()), std::vector(4, 0));

    Restart();
    // The game keeps the first configuration that it fetched.
    Get<Engine::DataFolder>().Delete("RemoteConfig.json");
    // Completes the pair. The race goes on from before the restart, and one win now moves each bot
    // from 0 to 1.
    remote["MovementChanceByTime"] = moveOne;
    Do("remote " + Json{{"RaceConfig", remote}}.dump());
    Enter();
    Win();
    EXPECT_EQ(Scores(Race().Enemies()), std::vector(4, 1));
}

TEST_F(BoatRaceTest, BotsMoveOnceForEveryTwoHoursAwayAndAnAbsenceCountsOnce) {
    RaceTuning = {
        {"MinHours", 99}, {"TargetLevelCount", 20}, {"MovementChanceByTime", {{"ZeroLevel", 0}, {"OneLevel", 100}}}};
    StartRace();
    // A minute short of six hours holds two whole spans of two hours, so the bots are at 2 and not
    // 3.
    Away(6 * Hour - 60);
    EXPECT_EQ(Scores(Race().Enemies()), std::vector(4, 2));

    Restart(6 * Hour);
    Enter();
    EXPECT_EQ(Scores(Race().Enemies()), std::vector(4, 5));
    // Reports a return to the game after no absence. The six hours were already counted on
    // entering, so the bots remain at 5.
    Get<IApplicationService>().OnApplicationFocus(true, 0);
    EXPECT_EQ(Scores(Race().Enemies()), std::vector(4, 5));

    // Far more spans than are needed: the bots stop at the target of 20. The race has run out of
    // time as well, and that is the reason given for the defeat.
    Restart(99 * Hour);
    Enter();
    EXPECT_EQ(Scores(Race().Enemies()), std::vector(4, 20));
    EXPECT_EQ(Race().FinishedState().Value(), RaceFinishedState::LoseByTime);
    Ready();
    EXPECT_EQ(LastParam("race_modal_opened", "type"), "lose_time");
}

TEST_F(BoatRaceTest, AClockSetBackLeavesTheRaceWhatWasLeftOfItAndTheBotsSailOn) {
    RaceTuning = {{"TargetLevelCount", 20}, {"MovementChanceByTime", {{"ZeroLevel", 0}, {"OneLevel", 100}}}};
    StartRace();
    Away(4 * Hour - 60);
    EXPECT_EQ(Scores(Race().Enemies()), std::vector(4, 1));
    Restart();
    // The clock changes between two runs of the game. Of ten hours, four were used, so about six
    // must remain, and the tolerance of 120 seconds covers the missing minute and the time spent
    // in play.
    Options.Now -= std::chrono::days(365);
    Enter();
    EXPECT_NEAR(TicksToSeconds(Race().TimeLeft().Value().value()), 6 * Hour, 120);
    EXPECT_EQ(Scores(Race().Enemies()), std::vector(4, 1));
    Restart(4 * Hour);
    Enter();
    EXPECT_NEAR(TicksToSeconds(Race().TimeLeft().Value().value()), 2 * Hour, 120);
    // The four hours since the clock was set back bring two more moves, from 1 to 3, measured from
    // the new time.
    EXPECT_EQ(Scores(Race().Enemies()), std::vector(4, 3));
}

TEST_F(BoatRaceTest, TimeRunningOutWinsForALeaderWhileTheWindowIsOpen) {
    StartRace();
    OpenWindow();
    GetDriver().TakeSounds();
    // Uses up the ten hours of the race with the window already open, so the claim button has to
    // appear without reopening it.
    Away(10 * Hour);
    Run(0.1);
    EXPECT_EQ(Race().FinishedState().Value(), RaceFinishedState::Win);
    EXPECT_TRUE(IsVisible("RaceWindow/claim"));
    EXPECT_EQ(GetDriver().TakeSounds(), Names{});
}

TEST_F(BoatRaceTest, TheShippedBotsLetAPlayerWhoWinsSevenLevelsInTenReachThePodiumInSomeRacesOnly) {
    // Takes the configuration that ships with the game in place of the test's own, since the
    // balance of that one is what is measured.
    RaceTuning = Shipped("raceConfig");
    Enter();
    Ready();
    // A fixed seed gives the same run of wins and losses each time.
    std::mt19937 player(7);
    std::bernoulli_distribution wins(0.7);
    constexpr int Races = 200;
    int podiums = 0;
    for (int race = 0; race < Races; ++race) {
        Race().StartNewRace();
        // The bots move whether or not the player wins, so even a losing streak brings the race to
        // an end.
        while (Race().State().Value() == RaceState::InProcess) {
            if (wins(player))
                Race().AddPlayerPassedLevel();
            Race().CalculateEnemyPassedLevelsAfterMatch();
        }
        // Adds one for a race that ends in a win. Completing the race afterwards clears the way
        // for the next one.
        podiums += Race().FinishedState().Value() == RaceFinishedState::Win;
        Race().CompleteRace();
    }
    // Of 200 races, 41 to 159 must end on the podium; the wide range leaves room for chance while
    // excluding bots that are hopeless or unbeatable.
    EXPECT_GT(podiums, Races / 5);
    EXPECT_LT(podiums, Races * 4 / 5);
}

TEST_F(BoatRaceTest, BrokenFilesLeaveBothContestsAvailable) {
    // Lifts the fixture's block on the second contest, which must be found available too.
    RushTuning = Json::object();
    for (const char* name : {"RaceState.json", "PlaneRushState.json"}) {
        // Written before the game is entered, so that loading meets text that is not valid JSON.
        // Each file has to be named in the log.
        Get<Engine::DataFolder>().Write(name, "{broken");
        ExpectLog(name);
    }
    Enter();
    EXPECT_EQ(Race().State().Value(), RaceState::Available);
    EXPECT_EQ(Rush().StateType().Value(), PlaneRushStateType::Available);
}

} // namespace
} // namespace Corvantis::Tessary
