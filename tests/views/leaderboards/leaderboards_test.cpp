// The leaderboards page over good, odd and failing answers.
#include "core/localization/localization_model.h"
#include "drive/ui_survey.h"
#include "engine/ui/controls/scroll_view.h"
#include "helmsa/failures.h"
#include "helmsa/promise_tool.h"
#include "models/leaderboards/leaderboards.h"
#include "platform/host/host.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

// Works the page through text commands and taps, and reads it back by the paths of its nodes.
// Tests that need odd lists replace the backend's answer with Serve.
class LeaderboardsTest : public LevelTest {
protected:
    /// An empty nickname is a new player's, who has not chosen one yet.
    void ReachLobby(const std::string& nickname = "Tester") {
        Do("set GDPR_ACCEPTED 1");
        Do("set LEVEL_KEY 1");
        Do("set LEVEL_SUM_KEY 1");
        if (!nickname.empty())
            Do(R"(set PlayerNickname ")" + nickname + '"');
        Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
        Ready();
        // The language with the longer texts.
        Get<ILocalizationService>().SetLocale("RU");
        Run(1.5);
    }

    // Also opens the boards inside the page, as any path that can be tapped will do. Each call
    // checks every label on the screen for overflow, so all tests that use it cover the layout as
    // well.
    void OpenTab(const std::string& tab = "leaderboardsTab") {
        Tap(tab);
        Run(0.5);
        for (const UiNode& ui : SurveyUi(GetWorld()))
            EXPECT_FALSE(ui.Label() && ui.Label()->Overflows()) << ui.Path;
    }

    // The drag makes the page ask for its lists again, and the wait gives the answer time to
    // arrive.
    void PullDown() {
        Do("drag 540 800 540 1500 0.3");
        Run(0.5);
    }

    // Replaces the answer to later requests. Rows already on the screen stay as they are until the
    // page loads again.
    void Serve(const Json& global, const Json& local) {
        const Json answer{{"status", true}, {"data", {{"players", {{"global", global}, {"local", local}}}}}};
        Get<Host>().Override("v1/lb", Engine::HttpResponse::Answer(200, answer.dump()));
    }

    // The score is taken as Json and not as a number, so that a test can pass a value of the wrong
    // type.
    static Json Entry(const std::string& nickname, const Json& score = 5) {
        return {{"score", score}, {"data", {{"nickname", nickname}, {"avatar", "Portrait2"}}}};
    }

    // The parentheses matter: they build an array of count copies, where braces would make an
    // array of the number and the entry.
    static Json Entries(std::size_t count) { return Json(count, Entry("Rival")); }
};

TEST_F(LeaderboardsTest, ThePlayersRowStaysInSightAndTheLastRowCanBeReached) {
    ReachLobby();
    EXPECT_TRUE(EventsNamed("leaderboard_open").empty());
    OpenTab();
    EXPECT_EQ(EventsNamed("leaderboard_open").size(), 1u);
    EXPECT_EQ(TextOf("content/0/medal/place"), "1");
    // The player is beyond the 200 rows of the list, so the pinned row shows the limit with a plus
    // and not an exact place.
    EXPECT_EQ(TextOf("pinned/place"), "200+");
    EXPECT_EQ(TextOf("pinned/nickname"), "Tester");
    EXPECT_EQ(FindUi(GetWorld(), "leaderboardsPage/scroll").Node->Get<Engine::ScrollView>()->Content().Size().y, 40398);
    EXPECT_FALSE(IsVisible("toTop"));

    Tap("toBottom");
    Run(0.7);
    // Rows are counted from zero, so index 199 holds place 200 and is the last one.
    EXPECT_EQ(TextOf("content/199/medal/place"), "200");
    EXPECT_FALSE(IsVisible("content/200"));
    EXPECT_FALSE(IsVisible("toBottom"));

    OpenTab("boards/local");
    EXPECT_EQ(LastParam("leaderboard_open", "location"), "local");
    EXPECT_NE(TextOf("pinned/place"), "200+");
    // Leaving the page and coming back opens the global board again, whichever board was shown
    // before.
    OpenTab("lobbyTab");
    OpenTab();
    EXPECT_EQ(LastParam("leaderboard_open", "location"), "global");
    // The event carries the bare limit, without the plus that the row shows.
    EXPECT_EQ(LastParam("leaderboard_open", "user_place"), "200");
    EXPECT_EQ(LastParam("leaderboard_open", "user_score"), "1");
}

// The backend ranks a player who has no name yet under a stand-in, the rows stand in the middle of the screen, and the
// buttons that jump along the list keep to a lane of their own, where they cover no row.
TEST_F(LeaderboardsTest, ANewPlayerFindsTheirRowAndTheJumpsCoverNone) {
    for (const Engine::Vec2 screen : {Engine::Vec2(1080, 2340), {1536, 2048}}) {
        // The size is set before Restart, so that the game starts anew with it on each pass.
        Options.ScreenSize = screen;
        Restart();
        ReachLobby("");
        OpenTab();
        ASSERT_TRUE(IsVisible("pinned")) << screen.x;
        EXPECT_EQ(TextOf("pinned/place"), "200+");
        EXPECT_FALSE(TextOf("pinned/nickname").empty());
        // Used at the top of the list and again at its end, as different jump buttons are visible
        // there. A hidden button covers nothing and is passed over.
        const auto expectRowsClear = [&] {
            int cards = 0;
            for (const UiNode& ui : SurveyUi(GetWorld())) {
                if (!ui.Path.ends_with("/card"))
                    continue;
                ++cards;
                EXPECT_NEAR(ui.Bounds.Center().x, screen.x / 2, 1) << ui.Path << " at " << screen.x;
                for (const char* jump : {"toTop", "toBottom"})
                    if (IsVisible(jump))
                        EXPECT_FALSE(ui.Shown.Overlaps(FindUi(GetWorld(), jump).Bounds))
                            << jump << " covers " << ui.Path << " at " << screen.x;
            }
            // Guards against a survey that finds no cards and so checks nothing.
            EXPECT_GT(cards, 5) << screen.x;
        };
        expectRowsClear();
        Tap("toBottom");
        Run(0.7);
        expectRowsClear();
        // At the end of the list the player's row stands in its own place, after the last of the others.
        EXPECT_NEAR(FindUi(GetWorld(), "pinned").Bounds.Center().y, FindUi(GetWorld(), "pinnedSlot").Bounds.Center().y,
                    0.5);
    }
}

TEST_F(LeaderboardsTest, UnusableEntriesKeepTheirPlacesAndTheLocalTabNeedsEleven) {
    Do("backend no-uuid");
    Get<Host>().Override("v1/player", Engine::HttpResponse::Answer(404));
    // Only the first and the last of the five can be shown: the second is null, the third has no
    // data and the fourth has an empty nickname. A place is the position in the answer, so the
    // last one is 5 and not 2, and its score "many" is read as 0.
    Serve({Entry("First"), nullptr, {{"score", 3}}, Entry(""), Entry("Fifth", "many")}, Entries(10));
    ExpectLog("Error on deserializing property: ");
    ReachLobby();
    OpenTab();
    const std::vector<LeaderboardPlayerData> rows{{1, "First", "Portrait2", 5}, {5, "Fifth", "Portrait2", 0}};
    EXPECT_EQ(*Get<ILeaderboardsModel>().PlayersGlobal().Players().Value(), rows);
    EXPECT_FALSE(IsVisible("pinned")) << "an entry without an id is not a player without one";
    EXPECT_FALSE(IsVisible("boards/local"));

    // Ten local entries left the board's tab hidden, and eleven bring it out after a refresh.
    Serve(Entries(3), Entries(11));
    PullDown();
    EXPECT_TRUE(IsVisible("boards/local"));
}

TEST_F(LeaderboardsTest, ARefreshThatFailsKeepsTheRowsAndSaysSo) {
    ReachLobby();
    OpenTab();
    // The rows are already loaded at this point, so only the refresh fails.
    Do("backend error");
    PullDown();
    EXPECT_TRUE(IsShowing("ToastMessage"));
    const std::vector<AnalyticsEvent> errors = EventsNamed("leaderboards_loading_error");
    ASSERT_EQ(errors.size(), 1u);
    // The text is put together from all the event's parameters in their order, so the check
    // doesn't depend on how it was divided among them.
    std::string reason;
    for (const AnalyticsParam& piece : errors[0].Params())
        reason += AnalyticsValueToText(piece.Value);
    EXPECT_TRUE(reason.starts_with("Inner: runtime_error: Failed to send player update request.")) << reason;

    Do("net off");
    // The first toast has to be gone, or the next check would see it and not the new one.
    Run(10);
    ASSERT_FALSE(IsShowing("ToastMessage"));
    PullDown();
    EXPECT_TRUE(IsShowing("ToastMessage"));
    // Being offline is reported as an event of its own, apart from loading errors.
    EXPECT_EQ(EventsNamed("leaderboard_unstable_internet").size(), 1u);
    EXPECT_EQ(TextOf("content/0/medal/place"), "1");
}

TEST_F(LeaderboardsTest, WithoutRowsThePageSaysWhyAndAReconnectionBringsThem) {
    // Empty arrays make a valid answer without rows, which has a message different from that of a
    // missing connection.
    Serve(Json::array(), Json::array());
    ReachLobby();
    OpenTab();
    EXPECT_TRUE(IsVisible("noPlayers"));

    OpenTab("lobbyTab");
    Do("net off");
    Run(10);
    OpenTab();
    EXPECT_TRUE(IsVisible("noInternet"));

    Serve(Entries(3), Entries(3));
    // The slower answer leaves time to see the waiting state. It is set before the network
    // returns, because the reconnection sends the request with no tap or pull from the player.
    Do("latency 1");
    Do("net on");
    EXPECT_TRUE(RunUntil([&] { return IsVisible("waiting"); }));
    Run(1.5);
    EXPECT_EQ(TextOf("content/2/medal/place"), "3");
}

TEST_F(LeaderboardsTest, WithoutASignInTheTabIsDisabled) {
    Do("backend no-sign-in");
    ReachLobby();
    // The tab is still in the tree, since its node is found, but it offers no point to tap.
    EXPECT_FALSE(FindTapPoint(*FindUi(GetWorld(), "leaderboardsTab").Node));
}

/// As awaiting a failed request hands it on: wrapped by every coroutine that it passed through.
std::exception_ptr FailedRequest(const std::exception_ptr& error) {
    // This promise has failed from the start, so ThrowIfFailed throws at once, and the catch keeps
    // whatever type comes out.
    const Helmsa::Promise<> request = Helmsa::PromiseTool::GetFailed(error);
    try {
        request.ThrowIfFailed();
    } catch (...) {
        return std::current_exception();
    }
    // Reached only if nothing was thrown. A null result would mean that the failure was lost.
    return nullptr;
}

TEST(LeaderboardsLoadingErrorTest, AFailureSpeaksForItselfOrThroughEachFailureInside) {
    using Helmsa::Failures;
    // Generic so that each error keeps its concrete type, which the expected reasons name.
    const auto request = [](const auto& error) { return FailedRequest(std::make_exception_ptr(error)); };
    const std::exception_ptr timeout = std::make_exception_ptr(std::runtime_error("Timed out"));
    const std::exception_ptr refused = std::make_exception_ptr(std::invalid_argument("Refused"));
    // A failure's own message hides those inside it. Without one, each inner failure gives a
    // reason with its type and text, in order, and with neither there is a general text. Wrapping
    // adds no reasons: two wrapped requests inside a wrapped failure still give two.
    const struct {
        const char* Case;
        std::exception_ptr Error;
        std::vector<std::string> Reasons;
    } cases[] = {
        {"its own message",
         std::make_exception_ptr(Failures({timeout, refused}, "Boards are closed")),
         {"Boards are closed"}},
        {"no message, inner failures in order",
         std::make_exception_ptr(Failures({timeout, refused})),
         {"Inner: runtime_error: Timed out", "Inner: invalid_argument: Refused"}},
        {"neither", std::make_exception_ptr(Failures({})), {"Unknown error"}},
        {"several requests failing at once",
         FailedRequest(std::make_exception_ptr(
             Failures({request(std::runtime_error("Timed out")), request(std::logic_error("No answer"))}))),
         {"Inner: runtime_error: Timed out", "Inner: logic_error: No answer"}},
        {"one request", request(std::runtime_error("Timed out")), {"Inner: runtime_error: Timed out"}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(LoadingErrorReasons(row.Error), row.Reasons) << row.Case;
}

} // namespace
} // namespace Corvantis::Tessary
