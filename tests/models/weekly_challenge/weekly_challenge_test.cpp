// The weekly challenge: its calendar, its items on the field, and its bar on the main screen.
#include "core/analytics/analytics_service.h"
#include "core/localization/localization_model.h"
#include "core/time/time_manager.h"
#include "core/view_management/view_names.h"
#include "drive/ui_survey.h"
#include "engine/ui/canvas.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/rewards.h"
#include "models/weekly_challenge/weekly_challenge_service.h"
#include "support/challenge_test.h"
#include "support/lesson_sight.h"
#include "support/popup_sight.h"

namespace Corvantis::Tessary {
namespace {

constexpr const char* Acorn = "SpecialItemWeekly";
constexpr const char* Clover = "SpecialItemWeekly_Clover";
constexpr const char* Honey = "SpecialItemWeekly_Honey";

// The tests stand in week 0 of the challenge unless they move the start date or let days pass. The
// configuration is patched before the boot, and again after every restart.
class WeeklyChallengeTest : public ChallengeTest {
protected:
    void Configure(const Json& changes = Json::object()) {
        const auto rung = [](int items, int coins) {
            return Json{{"requiredItems", items}, {"reward", {{"id", RewardIds::Coins}, {"value", coins}}}};
        };
        // The order of the items is that of the weeks: week 0 asks for the first and week 1 for
        // the second.
        Json config{{"startDate", "2024-01-01"},
                    {"unlockLevel", 0},
                    {"items", {Acorn, Clover, Honey}},
                    {"rewardLevels", {rung(10, 70), rung(20, 90)}}};
        // Replaces whole entries at the top level, so a changed "rewardLevels" takes the place of
        // the entire ladder.
        config.update(changes);
        Do("patch Config/WeeklyChallenge " + config.dump());
    }

    void Prepare(const Json& changes = Json::object()) {
        StandInLobby();
        Configure(changes);
    }

    // The level is the number of rewards already collected, and the progress counts only towards
    // the next one. To be called before the boot, so that the game starts from these values.
    void StoreProgress(int week, int level, int progress) {
        Do("set WC_WEEK_NUMBER " + std::to_string(week));
        Do("set WC_REWARD_LEVEL " + std::to_string(level));
        Do("set WC_PROGRESS " + std::to_string(progress));
    }

    IWeeklyChallengeModel& Weekly() { return Get<IWeeklyChallengeModel>(); }
    std::string Item() { return Weekly().RequiredItemId().Value(); }

    /// As after a won level.
    void ComeHomeWith(int items) {
        Get<IWeeklyChallengeService>().CountCollectedItems(items);
        Do("open ScreenLayer MainScreen");
    }
};

TEST_F(WeeklyChallengeTest, ARewardIsPaidOnTheBarAndTheNextWeekStartsAfresh) {
    Prepare();
    Ready();
    std::vector<std::string> events;
    // Other events are passed over, so that the comparison below fixes exactly which weekly events
    // fire and in what order.
    Get<IAnalyticsService>().EventFired.Add({}, [&events](const AnalyticsEvent& event) {
        if (event.Name().starts_with("weekly"))
            events.push_back(event.Name());
    });
    const int coins = Do("state")["coins"];

    ComeHomeWith(12);
    ASSERT_TRUE(RunUntil([&] { return IsVisible("weekly/collect"); }));
    // 12 items were counted, but the bar stops at the rung's 10 until the reward is taken.
    EXPECT_EQ(TextOf("weekly/bar"), "10/10");
    Ready();
    // The rung of 10 is paid and the 2 items over count towards the next rung, which asks for 20.
    EXPECT_EQ(Stored("WC_REWARD_LEVEL"), 1);
    EXPECT_EQ(Stored("WC_PROGRESS"), 2);
    EXPECT_EQ(TextOf("weekly/bar"), "2/20");
    EXPECT_TRUE(RunUntil([&] { return TextOf("CoinsCounter/value") == std::to_string(coins + 70); }));
    EXPECT_EQ(events, (std::vector<std::string>{"weekly_challenge_collected_1", "weekly_challenge_collected"}));

    // Six hours short of a full week is still enough to cross into week 1 from the hour at which
    // the test stands.
    Away(7 * Day - 6 * Hour);
    Run(0.1);
    EXPECT_EQ(Stored("WC_REWARD_LEVEL") + Stored("WC_PROGRESS"), 0);
    EXPECT_EQ(Stored("WC_WEEK_NUMBER"), 1);
    EXPECT_EQ(Item(), Clover);
    EXPECT_EQ(TextOf("weekly/bar"), "0/10");
}

// The rewards of a week go with it, even one that waits on the bar for its tap.
TEST_F(WeeklyChallengeTest, AWeekThatEndsUnderAnOfferedRewardTakesTheOfferAway) {
    Prepare();
    Ready();
    const int coins = Do("state")["coins"];
    ComeHomeWith(12);
    ASSERT_TRUE(RunUntil([&] { return IsVisible("weekly/collect"); }));
    Away(7 * Day - 6 * Hour);
    Run(0.1);
    // Both the offer and the 12 items behind it go with the week, and the coins must stay as they
    // were.
    EXPECT_FALSE(IsVisible("weekly/collect"));
    Ready();
    EXPECT_EQ(Stored("WC_REWARD_LEVEL") + Stored("WC_PROGRESS"), 0);
    EXPECT_EQ(TextOf("weekly/bar"), "0/10");
    EXPECT_EQ(Do("state")["coins"], coins);
}

TEST_F(WeeklyChallengeTest, TheLastRewardLeavesANoticeAndNoMoreItems) {
    Prepare();
    // One reward has been collected and the last rung is full at 20, so its reward is taken on the
    // way to the main screen.
    StoreProgress(0, 1, 20);
    Ready();
    EXPECT_EQ(TextOf("weekly/notice"), "All gathered! See you next week");
    // Asked many times over, so that a single zero is not taken for the rule.
    for (int level = 0; level < 20; ++level)
        EXPECT_EQ(Get<IWeeklyChallengeService>().GetSpecialItemsToCreate().Count, 0);

    // The button keeps opening the ladder even with nothing left to gather.
    Tap("weekly/button");
    Until("WeeklyProgress");
}

TEST_F(WeeklyChallengeTest, AStoppedFlightDoesNotHoldTheMainScreen) {
    Prepare();
    Ready();
    ComeHomeWith(4);
    // Long enough for the items to be on their way to the bar, and short enough to stop them in
    // flight.
    Run(0.4);
    Get<IProceduralAnimationService>().StopAnimation();
    Ready();
    EXPECT_EQ(TextOf("weekly/bar"), "4/10");
}

TEST_F(WeeklyChallengeTest, AHiddenBarOffersNothing) {
    Prepare({{"enabled", false}});
    // The first rung is full, so a visible bar would have a reward to offer.
    StoreProgress(0, 0, 10);
    Ready();
    EXPECT_FALSE(IsVisible("weekly/button"));
    EXPECT_EQ(Stored("WC_REWARD_LEVEL"), 0);
}

TEST_F(WeeklyChallengeTest, ADrawnItemThatIsNoLongerListedIsDrawnAgainAndTheProgressStays) {
    // Ten weeks before the usual start, which makes this week 10. That is past the three listed
    // items, so the item comes from a stored draw.
    Prepare({{"startDate", "2023-10-23"}});
    StoreProgress(10, 1, 5);
    // No item of a list of three has the index 7, so the draw has to be made again.
    Do("set RANDOM_WC_WEEK_NUMBER 7");
    Ready();
    EXPECT_NE(Item(), Honey);
    // The new draw must be one of the first two items, and the 5 items gathered stay with the rung
    // of 20.
    EXPECT_LT(Stored("RANDOM_WC_WEEK_NUMBER"), 2);
    EXPECT_EQ(TextOf("weekly/bar"), "5/20");
}

TEST_F(WeeklyChallengeTest, ANewItemIsAnnouncedOnceAfterARestart) {
    Prepare();
    Ready();
    // A week later the item has changed from the first to the second, which is what gets
    // announced.
    Restart(7 * Day);
    Prepare();
    // A plain boot, so that the announcement can be seen before Ready() goes on past it.
    Boot();
    Until("WeeklyInfo");
    Ready();
    EXPECT_FALSE(Weekly().GoalItemChangedSinceLastStart());
}

// The finger hangs under the weekly button and the box lies low on the lobby, clear of the side buttons, at every
// size.
TEST_F(WeeklyChallengeTest, ItsLessonSaysWhatTheBarIsAndLeavesItBare) {
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1536, 2048}}) {
        const std::string at = fmt::format(" at {}x{}", screen.x, screen.y);
        // The size must be set before the restart, and each size needs a new player, since the
        // lesson has to come up again.
        Options.ScreenSize = screen;
        RestartAsANewPlayer();
        Prepare({{"unlockLevel", QuietLevel}});
        Boot();
        Until("Tutorial");
        // Lets the lesson come to rest before its places are measured.
        Run(2);
        EXPECT_EQ(TextOf("Tutorial/message/text"),
                  Get<ILocalizationModel>().GetLocalizedString("FIRST_LOOK_WEEKLY_CHALLENGE"));
        const auto rect = [this](const char* path) { return Engine::ScreenRect(*FindUi(GetWorld(), path).Node); };
        ExpectTheLessonShows(GetWorld(), "message",
                             {rect("weekly/button"), rect("weekly/bar"), rect("weekly/running/timer"),
                              rect("storeButton"), rect("noAdsButton"), rect("start/play")},
                             at);
    }
}

TEST_F(WeeklyChallengeTest, ItsFirstLevelExplainsTheBarThenTheRulesThenTheLadder) {
    // The ladder has no rungs here and must open all the same.
    Prepare({{"unlockLevel", QuietLevel}, {"rewardLevels", Json::array()}});
    Boot();
    Until("Tutorial");
    Run(2);
    // The steps only work in this order: the tap ends the lesson, which brings up the rules, and
    // closing those brings up the ladder.
    Do("tap 540 460");
    Tap("WeeklyInfo/continue");
    Tap("WeeklyProgress/close");
    Ready();
    // The ladder opened by the lesson is not a press of the button and must not be reported as
    // one.
    EXPECT_TRUE(EventsNamed("weekly_challenge_pressed").empty());

    Tap("weekly/button");
    Until("WeeklyProgress");
}

// The ladder opens a moment after the tap, and a second tap meanwhile must not try to open it again.
TEST_F(WeeklyChallengeTest, ADoubleTapOpensTheLadderOnce) {
    Prepare();
    Ready();
    // Drops what was logged up to here, so that the loop below sees only the entries of the two
    // taps.
    GetDriver().TakeLog();
    GetDriver().Tap("weekly/button");
    // Sent with no time run in between, so it arrives before the ladder is open.
    GetDriver().Tap("weekly/button");
    Until("WeeklyProgress");
    // Gives a second opening the time to show itself.
    Run(1);
    EXPECT_EQ(EventsNamed("weekly_challenge_pressed").size(), 1u);
    for (const LogEntry& entry : GetDriver().TakeLog())
        EXPECT_NE(entry.Level, Helmsa::LogLevel::Error) << entry.Text;
}

// The rules open over the ladder, which stays in sight under them.
TEST_F(WeeklyChallengeTest, TheLadderStaysUnderTheRulesWhileTheyAreOpen) {
    Prepare();
    Ready();
    Tap("weekly/button");
    Tap("WeeklyProgress/info");
    Run(0.5);
    EXPECT_TRUE(IsVisible("WeeklyInfo/continue"));
    EXPECT_TRUE(IsVisible("WeeklyProgress/close"));
    Tap("WeeklyInfo/continue");
    Run(0.5);
    EXPECT_TRUE(IsVisible("WeeklyProgress/close"));
}

// The ladder is taller than the rules: it steps back further than a fifth to hide behind them, and comes forward
// again when they close.
TEST_F(WeeklyChallengeTest, TheLadderStepsBehindTheRulesAndForwardAfterThem) {
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1536, 2048}}) {
        const std::string at = fmt::format(" at {}x{}", screen.x, screen.y);
        Options.ScreenSize = screen;
        RestartAsANewPlayer();
        Prepare();
        Ready();
        Tap("weekly/button");
        Run(1);
        // Taken once the ladder is at rest, since the last check asks for exactly these bounds
        // again.
        const Engine::Rect ladder = Engine::DrawnBounds(*FindUi(GetWorld(), "WeeklyProgress/area").Node);
        Tap("WeeklyProgress/info");
        Run(1);
        ExpectWhollyBehind(GetWorld(), "WeeklyProgress", "WeeklyInfo", at);
        Tap("WeeklyInfo/continue");
        Run(1);
        // An exact comparison, so the ladder must regain both its place and its size.
        EXPECT_TRUE(Engine::DrawnBounds(*FindUi(GetWorld(), "WeeklyProgress/area").Node) == ladder) << at;
    }
}

TEST_F(WeeklyChallengeTest, FindsCountTwiceUntilTheDoubledTimeIsUp) {
    SetLevel({{"apple", 3}});
    Configure({{"unlockLevel", QuietLevel}});
    BootIntoPlay();
    // The second hour is added to the first, which gives two hours in all.
    for (int grant = 0; grant < 2; ++grant)
        Get<IRewardsService>().CollectReward({RewardIds::DoubleWeeklyItems, Hour});
    Until("Tutorial");
    Run(1);
    Take({Acorn});
    Run(2);
    Take({"apple", "apple", "apple"});
    Until(ViewNames::WinPopup);
    // One acorn was taken and counts as two.
    EXPECT_EQ(Stored("WC_PROGRESS"), 2);

    // An hour and a half is within the two hours granted; the further hour of the restart makes
    // two and a half and ends them.
    Away(1.5 * Hour);
    EXPECT_TRUE(Weekly().DoubledItemsEndTimestampUtc().Value());
    Restart(Hour);
    Prepare();
    Ready();
    EXPECT_FALSE(Weekly().DoubledItemsEndTimestampUtc().Value());
}

TEST_F(WeeklyChallengeTest, NoDoubledTimeIsStoredAsZero) {
    const auto stored = [this] { return Get<IStorageModel>().LoadString("DOUBLE_ITEMS_END_TIME"); };
    // A moment long past rather than zero: it must be read as no doubled time and be written back
    // as "0".
    Do(R"(set DOUBLE_ITEMS_END_TIME "1")");
    Prepare();
    Ready();
    EXPECT_FALSE(Weekly().DoubledItemsEndTimestampUtc().Value());
    EXPECT_EQ(stored(), "0");

    Get<IRewardsService>().CollectReward({RewardIds::DoubleWeeklyItems, 60});
    EXPECT_NE(stored(), "0");
    Away(61);
    // The end is noticed only while the game runs, so it needs a moment after the time away.
    Run(0.1);
    EXPECT_EQ(stored(), "0");
    // The stored zero must be read back as no doubled time at all.
    Restart();
    Prepare();
    Ready();
    EXPECT_FALSE(Weekly().DoubledItemsEndTimestampUtc().Value());
}

TEST_F(WeeklyChallengeTest, DoubledTimeIsNoLongerAfterTheClockGoesBackThanWhatWasLeft) {
    Prepare();
    Ready();
    Get<IRewardsService>().CollectReward({RewardIds::DoubleWeeklyItems, Hour});
    // Uses up half of the granted hour, so that half an hour is left.
    Away(0.5 * Hour);
    Run(1);
    Restart(60);
    // Moves the clock a year back before the next boot, so the stored end now lies more than a
    // year ahead.
    Options.Now -= std::chrono::days(365);
    Prepare();
    Ready();
    const std::optional<Ticks> end = Weekly().DoubledItemsEndTimestampUtc().Value();
    ASSERT_TRUE(end);
    // The window must still be there, but with no more than the half hour that was left. The 5
    // seconds are slack for the time the steps take.
    EXPECT_LT(TicksToSeconds(*end - Get<ITimeManager>().CurrentTimestampUtc().Value()), 0.5 * Hour + 5);
}

} // namespace
} // namespace Corvantis::Tessary
