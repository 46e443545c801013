// The driver's own promises.
#include "support/game_test.h"

namespace Corvantis::Tessary {
namespace {

using DriverTest = GameTest;

TEST_F(DriverTest, ABadCommandIsAnErrorAndTheGameGoesOn) {
    // The lines cover an empty and an unknown command, missing and malformed arguments, and a
    // number too large for 64 bits. "state" is among them because it fails before the game has
    // booted; the same command succeeds after Ready.
    for (const char* line : {"", "dance", "state", "run", "run soon", "run -1", "set KEY 1.5",
                             "set KEY 99999999999999999999", "patch No/Such {}", "net maybe", "tap nowhere"})
        EXPECT_ANY_THROW(Do(line)) << line;
    Ready();
    EXPECT_THROW(Do("boot"), DriverError);
    EXPECT_EQ(Do("state")["playing"], true);
}

TEST_F(DriverTest, UiCountsFromTheTopAndKnowsWhatATapWouldReach) {
    Boot();
    Until("TermsAndPrivacy");
    Run(1);
    const Json nodes = Do("ui")["nodes"];
    // The first node marked as a button is taken to be the one that accepts the terms, so the
    // order of the listed nodes matters here.
    const auto accept = std::ranges::find_if(nodes, [](const Json& node) { return node["button"] == true; });
    ASSERT_NE(accept, nodes.end());
    // The rectangle is left, top, width and height, so adding half of the size to the first two
    // gives the centre to tap.
    const std::vector<int> rect = (*accept)["rect"];
    EXPECT_GT(rect[1], 1080);
    Do("tap " + std::to_string(rect[0] + rect[2] / 2) + ' ' + std::to_string(rect[1] + rect[3] / 2));
    Until("GameOverlay");
}

// The arch's lesson comes after some levels, with a repair to make and a delay before it points at the play button.
TEST_F(DriverTest, ANewPlayersReadyPassesEveryTutorialUpToTheArchsLesson) {
    const auto lessonEnded = [&] {
        return std::ranges::any_of(EventsNamed("g_tutor_completed"), [](const AnalyticsEvent& event) {
            return *event.Find("tutor_id") == AnalyticsValue("PortalLevelTutrial");
        });
    };
    // At most 20 levels are won, so a lesson that never ends fails the assertion below instead of
    // hanging the test.
    for (int level = 0; level < 20 && !lessonEnded(); ++level) {
        Ready();
        // Ready can itself finish the lesson, and then no further level should be played.
        if (lessonEnded())
            break;
        // Ready may leave the game inside a level already; "start" is needed only when it has not.
        if (Do("state")["playing"] != true)
            Do("start");
        Do("play win");
    }
    ASSERT_TRUE(lessonEnded());
    for (const AnalyticsEvent& event : EventsNamed("g_tutor_completed"))
        EXPECT_EQ(*event.Find("result"), AnalyticsValue(true)) << AnalyticsValueToText(*event.Find("tutor_id"));
    EXPECT_EQ(EventsNamed("portal_item_repaired").size(), 1u);
    EXPECT_EQ(EventsNamed("portal_modal_totur_play").size(), 1u);
}

// The disco ball's second lesson holds the countdown until a triple leaves the stash, so an idle bot that ignored it
// would wait for ever.
TEST_F(DriverTest, AnIdleLevelMakesTheTripleThatALessonWaitsForAndRunsOut) {
    // Both level values are set before Ready, so the game comes up at the level with the lesson.
    Do("set LEVEL_KEY 19");
    Do("set LEVEL_SUM_KEY 19");
    Ready();
    if (Do("state")["playing"] != true)
        Do("start");
    // Losing is the expected end: it shows that the countdown was released and ran out.
    EXPECT_EQ(Do("play idle")["result"], "lost");
    const auto completed = EventsNamed("g_tutor_completed");
    EXPECT_TRUE(std::ranges::any_of(completed, [](const AnalyticsEvent& event) {
        return *event.Find("tutor_id") == AnalyticsValue("DiscoBallMergeIncrease") &&
               *event.Find("result") == AnalyticsValue(true);
    }));
}

// Each run has its own folder, so no saved progress passes from the first to the second. With the
// same seed, the results of all four commands must then be equal, and neither log may hold a
// fault.
TEST_F(DriverTest, TheMonkeyBreaksNothingAndReplaysFromItsSeed) {
    std::vector<Json> runs;
    for (int run = 0; run < 2; ++run) {
        const TempFolder folder;
        Driver driver({.DataFolder = folder.Path(), .Seed = 7});
        driver.Boot();
        runs.push_back({driver.Do("monkey 60"), driver.Do("state"), driver.Do("items"), driver.Do("events")});
        for (const LogEntry& entry : driver.TakeLog())
            EXPECT_FALSE(Helmsa::IsFault(entry.Level)) << entry.Text;
    }
    EXPECT_EQ(runs[0], runs[1]);
}

} // namespace
} // namespace Corvantis::Tessary
