// WinX as a player taps through it.
#include "drive/ui_survey.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphic.h"
#include "models/coins/coins.h"
#include "support/popup_sight.h"
#include "support/win_x_test.h"
#include "views/win_x/win_x_content.h"

namespace Corvantis::Tessary {
namespace {

// Plays the event through taps and commands in a booted game, then checks what is on screen, in
// the save and in the purse. Climb leaves wins that the window has yet to show, WinLevel earns one
// in a played level, and Content opens the window and hands out its path view. Wins given straight
// to the service skip the level, so they suit tests that need a certain step. Screen size and
// schedule have to be in place before the boot that uses them.
class WinXViewsTest : public WinXTest {
protected:
    /// Stands on the main screen with the event started and that many wins not yet shown.
    void Climb(int wins, const Json& patch = Json::object()) {
        // Keeps the guide from opening on the way; a player who has just been through it has 1
        // here instead.
        Do("set WinXHowItWorks 2");
        BootWith(Schedule({Event("now", -1, 1, patch)}));
        if (!IsShowing("WinXEventInfoPopup"))
            Tap("winX");
        Tap("WinXEventInfoPopup/close");
        Until("WinXEventWindow");
        Ready();
        // The wins come after the window has opened and Ready has returned, so the next opening
        // still has them to show.
        for (int win = 0; win < wins; ++win)
            Get<IWinXService>().IncreaseWin();
    }

    void WinLevel() {
        Do("start");
        Do("play win");
    }

    int Coins() { return Get<ICoinsModel>().Coins().Value(); }
    /// Of the window, which it opens.
    WinXContentItemView& Content() {
        if (!IsShowing("WinXEventWindow"))
            Tap("winX");
        Until("WinXEventWindow");
        Run(0.5);
        // The step label lies inside the view, so the search goes up from it. The reference holds
        // only as long as the window's nodes do.
        return *FindUi(GetWorld(), "WinXEventWindow/handleStep").Node->GetInParents<WinXContentItemView>();
    }
};

TEST(WinXPathTest, EveryCheckpointEndsAStretchOfTheSameLength) {
    // Checkpoints 2 and 10 give two stretches of half the path each. Step 1 is half of the first,
    // 0.25; step 4 is 2 of the 8 steps in the second, so 0.5 + 0.5 * 2 / 8 = 0.625. Step 11 lies
    // past the end and stays at 1.
    for (const auto& [step, share] : {std::pair{0, 0.0f}, {1, 0.25f}, {2, 0.5f}, {4, 0.625f}, {10, 1.0f}, {11, 1.0f}})
        EXPECT_FLOAT_EQ(ShareOfPath({2, 10}, step), share) << step;
}

TEST_F(WinXViewsTest, MarkersStandOverTheirStepsAndKeepTheirLookUntilTheFirstIsReached) {
    Climb(0);
    WinXContentItemView& content = Content();
    std::vector<Engine::Node*> markers;
    // Inactive children are passed over, so the indices below count the markers in use.
    for (const auto& marker : content.GetNode().Find("path/checkpoints")->Children())
        if (marker->IsActiveSelf())
            markers.push_back(marker.get());
    ASSERT_EQ(markers.size(), 3u);
    const auto flagOf = [&](std::size_t index) {
        return markers[index]->GetInChildren<Engine::Label>()->GetNode().Parent()->Get<Engine::Image>();
    };
    // The heights expected are 1090, 2130 and 3170: equal gaps, though the steps between
    // checkpoints may differ.
    for (std::size_t index = 0; index < 3; ++index)
        EXPECT_FLOAT_EQ(markers[index]->AnchoredPosition().y, 1040.0f * float(index + 1) + 50) << index;

    // With the sprite taken away, any repaint of the flag shows up as a sprite that is there
    // again.
    flagOf(0)->SetSprite(Engine::SpritePtr{});
    Get<IWinXService>().IncreaseWin();
    Run(5);
    EXPECT_EQ(flagOf(0)->GetSprite(), nullptr) << "step 1 is below the first checkpoint";
    // These four make five wins in all, which reaches the first checkpoint.
    for (int win = 0; win < 4; ++win)
        Get<IWinXService>().IncreaseWin();
    Run(5);
    EXPECT_NE(flagOf(0)->GetSprite(), nullptr);
}

// As when the window opens on an ending that was not yet celebrated: the mascot idles once where he stands.
// The path carries the chests up under the title as it scrolls: one that reaches it fades, rather than peek out.
TEST_F(WinXViewsTest, NoChestIsSeenUnderTheTitle) {
    Options.ScreenSize = {1080, 2160};
    Climb(0);
    Engine::Node& path = Content().GetNode();
    const Engine::Rect title = Engine::ScreenRect(*FindUi(GetWorld(), "WinXEventWindow/header").Node)
                                   .Union(Engine::ScreenRect(*FindUi(GetWorld(), "WinXEventWindow/headerTimer").Node));
    int reached = 0;
    for (const float position : {0.0f, 0.2f, 0.45f, 0.7f, 1.0f}) {
        GetWorld().Root().Find("WinXEventWindow/scroll")->Get<Engine::ScrollView>()->SetNormalizedPosition(position);
        Run(0.1);
        for (const auto& chest : path.Find("path/chests")->Children()) {
            if (!chest->IsActive())
                continue;
            const Engine::Rect rect =
                Engine::ScreenRect(*chest->Find("body")).Union(Engine::ScreenRect(*chest->Find("lid")));
            // The share of the chest's height above the title's lower edge. A chest from 100 to
            // 200 under a title that begins at 180 gives 20 / 100 = 0.2.
            const float under = std::max(rect.Max.y - title.Min.y, 0.f) / rect.Height();
            // Counts chests that the edge cuts through. Without one, the loop would pass without
            // having tested the fade.
            reached += under > 0 && under < 1;
            // A chest without a group cannot fade, so it is held to the limit like a visible one.
            if (const auto* group = chest->Get<Engine::CanvasGroup>(); !group || group->Alpha() > 0.05f)
                EXPECT_LT(under, 0.3f) << position;
        }
    }
    EXPECT_GT(reached, 0) << "some chest met the title";
}

TEST_F(WinXViewsTest, AFlightOfNoDistanceLastsOneRoundOfTheIdleClip) {
    Climb(0);
    // Nothing has been won, so the flight starts and ends on the same step. The two waits place
    // its end between 4.7 and 4.9 seconds.
    const Helmsa::Promise<> flight = Content().Fly();
    Run(4.7);
    EXPECT_TRUE(flight.IsPending());
    Run(0.2);
    EXPECT_FALSE(flight.IsPending());
}

TEST_F(WinXViewsTest, TheUnlockingWinLeadsThroughAnnouncementAndGuideToTheWindow) {
    // The event waits for one more level than the player has, so its button is missing until the
    // win below.
    BootWith(Schedule({Event("now")}, QuietLevel + 1));
    EXPECT_FALSE(IsVisible("winX"));
    WinLevel();
    Ready();

    // Exactly one of each: a step of the chain that ran twice would fail here as well as one left
    // out.
    for (const char* name : {"start_modal_open", "start_modal_start_pressed", "started", "guide_opened",
                             "guide_gotit_pressed", "modal_opened", "modal_closed"})
        EXPECT_EQ(EventsNamed(std::string("balloon_") + name).size(), 1) << name;
    EXPECT_EQ(Do("get WinXHowItWorks")["value"], 1);
    EXPECT_EQ(SavedEntries()[0]["StateType"], 1);
    // The win that unlocks the event does not count towards it.
    EXPECT_EQ(SavedEntries()[0]["PassedLevels"], 0);
    EXPECT_TRUE(TextOf("winX/timer").starts_with("59:"));
}

TEST_F(WinXViewsTest, TheGuideOpensOverTheAnnouncementWhichStaysBehindIt) {
    BootWith(Schedule({Event("now")}));
    if (!IsShowing("WinXEventInfoPopup"))
        Tap("winX");
    Tap("WinXEventInfoPopup/continue");
    Run(0.5);
    EXPECT_TRUE(IsVisible("WinXEventHowItWorksPopup/ok"));
    EXPECT_TRUE(IsVisible("WinXEventInfoPopup/continue"));
}

// The announcement with its picture outgrows the guide, and steps back so as not to show around it.
TEST_F(WinXViewsTest, TheAnnouncementLiesWhollyBehindTheGuide) {
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1536, 2048}}) {
        Options.ScreenSize = screen;
        // Each size needs a fresh player, since the announcement and the guide have to come up
        // again.
        RestartAsANewPlayer();
        BootWith(Schedule({Event("now")}));
        if (!IsShowing("WinXEventInfoPopup"))
            Tap("winX");
        Tap("WinXEventInfoPopup/continue");
        Run(1);
        ExpectWhollyBehind(GetWorld(), "WinXEventInfoPopup", "WinXEventHowItWorksPopup",
                           fmt::format(" at {}x{}", screen.x, screen.y));
    }
}

TEST_F(WinXViewsTest, AReachedChestOpensTheWindowAndPaysOnceEvenIfTheGameIsKilled) {
    Climb(1);
    EXPECT_TRUE(EventsNamed("balloon_guide_opened").empty());
    // The second win, after the one from Climb, reaches the first chest, and leaving the win popup
    // brings up the window without a tap on its button.
    WinLevel();
    Tap("WinPopup/continue");
    Until("WinXEventWindow");
    const int before = Coins();
    // The coins are there as soon as the popup shows, before the chest is tapped open, so a kill
    // at this point loses nothing.
    ASSERT_TRUE(RunUntil([this] { return IsVisible("OpenChestPopup/open"); }));
    EXPECT_EQ(Coins(), before + 10);

    Kill();
    BootWith(Schedule({Event("now")}));
    // One more win gives the window something to show, and with it a chance to pay the same chest
    // again.
    Get<IWinXService>().IncreaseWin();
    Tap("winX");
    Until("WinXEventWindow");
    Ready();
    EXPECT_EQ(Coins(), before + 10);
    EXPECT_EQ(SavedEntries()[0]["RewardStateModels"][0]["WasTaken"], true);
}

TEST_F(WinXViewsTest, QuittingALevelFallsToTheCheckpoint) {
    Climb(7);
    Do("start");
    Tap("pause");
    Tap("PausePopup/quit");
    Tap("QuitPopup/quit");
    Run(1);
    // Seven wins fall back to the checkpoint at 5, not to 0.
    EXPECT_EQ(SavedEntries()[0]["PassedLevels"], 5);
}

TEST_F(WinXViewsTest, TheTopIsCelebratedOnceAndPaysAllThatIsOwedAfterARestart) {
    Climb(15);
    // The restart comes before the window has shown any of the 15 wins, so all the chests are
    // still owed.
    Restart();
    BootWith(Schedule({Event("now")}));
    const int before = Coins();
    // The first visit pays the whole 1110; the second has to leave both the coins and the count of
    // celebrations as they were.
    for (int visit = 0; visit < 2; ++visit) {
        Tap("winX");
        Until("WinXEventWindow");
        Ready();
        EXPECT_EQ(Coins(), before + 1110);
        EXPECT_EQ(EventsNamed("balloon_win").size(), 1);
    }
    EXPECT_EQ(TextOf("winX/finished"), "FINISHED");
}

TEST_F(WinXViewsTest, NeitherAnUnknownChestNorTheEventsEndTrapsThePlayerInTheWindow) {
    ExpectLog("\"Golden\" is no chest type");
    // The patch puts a chest of unknown type on step 1, which the single win reaches.
    Climb(1, {{"RewardModels", {{{"ChestType", "Golden"}, {"Level", 1}}}}});
    Tap("winX");
    Until("WinXEventWindow");
    // Time runs out with the window open; its buttons still have to answer, and closing it has to
    // lead back to the main screen.
    Away(Hour);
    Tap("howItWorks");
    Tap("ok");
    Tap("WinXEventWindow/close");
    Until("MainScreen");
    EXPECT_EQ(Running(), nullptr);
}

} // namespace
} // namespace Corvantis::Tessary
