// The map, the arch screen and their tutorials, played by taps.
#include "core/ui/anchors/views_container.h"
#include "core/view_management/view_names.h"
#include "drive/ui_survey.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "models/portal/portal_tutorials.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/tutorials/tutorial.h"
#include "plinthos/view_manager.h"
#include "support/lesson_sight.h"
#include "support/portal_test.h"
#include "views/portal/arch_card.h"
#include "views/portal/arch_piece.h"
#include "views/portal/arch_screen_view_model.h"
#include "views/portal/repair_fly_out.h"

#include <ranges>

namespace Corvantis::Tessary {
namespace {

// Plays the portal's map, its arch screen and their lessons by taps and drags, and checks where
// things lie on the screen, what is spent and earned, and which lessons come when. The fixture's
// Meet methods bring a player to the point where a lesson shows, and the methods built on them
// measure its box against the parts that it speaks of through ExpectLesson. Stored lesson flags
// are set to 0 before the start or visit that should show the lesson. One test runs all of these
// lessons at four screen sizes, and the rest follow repairs, chests, swipes and single visits.
constexpr const char* ArchScreen = "PortalLevelWindow";

class PortalScreensTest : public PortalTest {
protected:
    void EnterArch() {
        Tap("portalTab");
        Tap("enter");
        Until(ArchScreen);
    }

    /// A player with two hammers, who has not been through the portal's first lessons, meets the first of them.
    void BootIntoTheFirstLook() {
        // The lobby's state is stored first and the two lesson flags cleared after it, so that the
        // boot finds both lessons unseen.
        StandInLobby(2);
        Do("set FirstLookPortal 0");
        Do("set PortalLevelTutrial 0");
        Boot();
        Until("Tutorial");
        Run(1);
    }

    /// Its second step, which points at the arch's button.
    void MeetTheFirstLooksButton() {
        BootIntoTheFirstLook();
        Do("tap 20 20");
        Run(1.5);
    }

    void TapOn(const char* path) {
        // Taps the middle of the first surveyed node whose path ends in `path`: a rect of [100,
        // 200, 50, 30] gives a tap at 125, 215. The nodes are copied into a Json of their own,
        // which lives as long as the loop does. FAIL ends only this helper, so the calling test
        // goes on.
        for (const Json& node : Json(Do("ui")["nodes"]))
            if (const Json& rect = node["rect"]; node["path"].get<std::string>().ends_with(path))
                return void(
                    Do(fmt::format("tap {} {}", int(rect[0]) + int(rect[2]) / 2, int(rect[1]) + int(rect[3]) / 2)));
        FAIL() << path << " is not on the screen";
    }

    Engine::Rect RectOf(std::string_view path) { return Engine::ScreenRect(*FindUi(GetWorld(), path).Node); }

    /// The box shows, and no wider than the card or the column of bars that it speaks of.
    void ExpectLesson(const std::vector<Engine::Rect>& named, const Engine::Rect& column, const std::string& where,
                      bool pointsAtTheFirst = true) {
        ExpectTheLessonShows(GetWorld(), "message", named, where, pointsAtTheFirst);
        const Engine::Rect box = LessonBox(GetWorld(), "message");
        // One pixel of slack on either side allows for rounding in the layout.
        EXPECT_GE(box.Min.x, column.Min.x - 1) << "the box wider than the card" << where;
        EXPECT_LE(box.Max.x, column.Max.x + 1) << "the box wider than the card" << where;
        // The tabs belong to the main screen, so this part applies to lessons on the map and is
        // passed over inside an arch.
        if (IsShowing("MainScreen")) {
            const Engine::Rect tabBar = Engine::DrawnBounds(*FindUi(GetWorld(), "MainScreen/tabs").Node->Parent());
            EXPECT_FALSE(box.Overlaps(tabBar)) << "the box on the tabs" << where;
        }
    }

    /// Neither the ribbon of a restored arch nor the lesson's box lies over the counters that the chests pay into.
    void ExpectTheCountersBare(const std::string& at) {
        // The title's parent is the ribbon itself, which is wider than its words.
        const Engine::Rect ribbon = Engine::ScreenRect(*FindUi(GetWorld(), "completed/title").Node->Parent());
        for (const char* counter : {"counters/LivesCounter", "counters/CoinsCounter"}) {
            const Engine::Rect rect = RectOf(std::string(ArchScreen) + "/" + counter);
            EXPECT_FALSE(ribbon.Overlaps(rect)) << "the ribbon on the " << counter << at;
            EXPECT_FALSE(LessonBox(GetWorld(), "message").Overlaps(rect)) << "the box on the " << counter << at;
        }
    }

    /// Its lines fill the room that the box gives them, at their full size.
    void ExpectTheBoxFitsItsText(const std::string& at) {
        const Engine::Node& text = *GetWorld().Root().Find("Tutorial/message/box/text");
        Engine::Label& label = *text.Get<Engine::Label>();
        const Engine::TextLayout& layout = label.GetLayout();
        EXPECT_FALSE(layout.Overflows) << at;
        // A label that had to shrink its text reports a laid-out size below its own, even though
        // nothing overflows, so both are checked.
        EXPECT_EQ(layout.FontSize, label.FontSize()) << "the text shrunk to fit" << at;
        EXPECT_GE(2 * layout.Size.y, text.Size().y) << "the box more than twice as tall as its lines" << at;
    }

    /// A step that waits for a tap anywhere says so.
    void ExpectTheHint(const std::string& at) {
        EXPECT_TRUE(GetWorld().Root().Find("Tutorial/tapToContinue")->IsActive()) << "no hint to tap" << at;
    }

    Engine::Rect CardInFocus() {
        // Cards that are not active are passed over even when they belong to the current arch. The
        // method returns a value, so it cannot use a fatal check. It records the failure and gives
        // an empty rect, on which the caller's own expectations then run.
        for (const PortalArchView* card : GetWorld().Root().GetAllInChildren<PortalArchView>())
            if (&card->Arch() == Portal().CurrentArch() && card->GetNode().IsActive())
                return Engine::ScreenRect(card->GetNode());
        ADD_FAILURE() << "no card in focus";
        return {};
    }

    Engine::Rect Column() { return RectOf("PortalLevelWindow/column"); }

    /// Until its box has shown, after the delay before its step.
    void AwaitLesson(const char* id, const std::string& at) {
        // Both conditions are needed: the box of an earlier lesson may still be up when the next
        // is due, and the id tells them apart. A lesson that never comes ends this helper alone,
        // and the caller goes on to its own checks.
        ASSERT_TRUE(RunUntil([&] {
            const Engine::Node* box = GetWorld().Root().Find("Tutorial/message");
            return box && box->IsActive() && LastParam("g_tutor_show", "tutor_id") == id;
        })) << id
            << at;
        Run(1);
    }

    /// From the first look to the play after the first repair.
    void FirstLessons(const std::string& at) {
        // Follows one player through five boxes in their fixed order: the first look, the arch's
        // button, the hammers, the repair and the play button. Each tap both ends a step and
        // brings on the next, so a step that fails to appear upsets those after it.
        BootIntoTheFirstLook();
        ASSERT_EQ(LastParam("g_tutor_show", "tutor_id"), "FirstLookPortal") << at;
        ExpectLesson({RectOf("StatueCard/Ribbon/title"), RectOf("enter")}, CardInFocus(), " on the first look" + at,
                     false);
        Do("tap 20 20");
        Run(1.5);
        ExpectLesson({RectOf("enter")}, CardInFocus(), " at the arch's button" + at);
        TapOn("enter");
        Until(ArchScreen);
        Run(3);
        ExpectLesson({RectOf("resourceIcon")}, Column(), " on the hammers" + at, false);
        Do("tap 20 20");
        Run(1);
        ExpectLesson({RectOf("openButton/style/repair")}, Column(), " at the repair" + at);
        TapOn("openButton/style/repair");
        Run(5.5);
        // The play button has to head the list, because by default the box is expected to point at
        // the first rect. The pieces and the remaining repair buttons follow as things to leave
        // bare.
        std::vector<Engine::Rect> named{RectOf("PortalLevelWindow/play")};
        std::ranges::copy(SceneAndButtons(), std::back_inserter(named));
        ExpectLesson(named, Column(), " at the play, on the next repairs" + at);
    }

    /// A swipe, followed through a whole loop of its gesture.
    void ExpectTheSwipeShows(const std::vector<const char*>& named, const std::string& at) {
        // Ten looks, 0.2 apart, cover two seconds of the gesture. The rects are read again each
        // time, so a part that moves is measured where it is at that look.
        for (int frame = 0; frame < 10; ++frame) {
            Run(0.2);
            ASSERT_TRUE(IsShowing(TutorialViewName)) << at;
            std::vector<Engine::Rect> rects;
            for (const char* path : named)
                rects.push_back(RectOf(path));
            ExpectLesson(rects, CardInFocus(), at, false);
        }
    }

    void MeetTheClosedArch(const std::string& at) {
        StandInLobby(0);
        Do("set PortalArchClosed 0");
        BootIntoLobby();
        Tap("portalTab");
        Run(0.5);
        const Engine::Vec2 screen = GetWorld().ScreenSize();
        // Drags are given in shares of the screen, so that they work at every size: at 540 by 1080
        // this goes from 345.6 down to 648 at x 270. It brings the closed arch into focus, which
        // is what its lesson waits for.
        Do(fmt::format("drag {} {} {} {} 0.2", screen.x / 2, screen.y * 0.32f, screen.x / 2, screen.y * 0.6f));
        AwaitLesson("PortalArchClosed", at);
    }

    void ClosedArch(const std::string& at) {
        MeetTheClosedArch(at);
        ExpectTheSwipeShows({"condition"}, " on the closed arch" + at);
    }

    void MeetEnoughHammers(const std::string& at) {
        StandInLobby(12);
        Do("set PortalItemCountCanOpen 0");
        // The two test arches are served before the boot, which then starts with them instead of
        // the shipped ones.
        Serve(TwoArches().dump());
        Boot();
        AwaitLesson("PortalItemCountCanOpen", at);
    }

    void EnoughHammers(const std::string& at) {
        MeetEnoughHammers(at);
        ExpectLesson({RectOf("enter"), RectOf("enter/notification"), RectOf("PortalMap/resources")}, CardInFocus(),
                     " at the arch's button with hammers enough" + at);
        ExpectTheBoxFitsItsText(" at the arch's button with hammers enough" + at);
    }

    /// Both arches finished, by a player who has not yet seen the finished arch's lesson.
    void FinishBothArches() {
        StandInLobby(30);
        BootIntoLobby();
        // Repairs go straight through the model, without the arch screen, and are paid from the 30
        // hammers. The lesson's flag is cleared last, so that the lesson is still owed at the next
        // start whatever the repairs did to it.
        for (std::size_t arch = 0; arch < 2; ++arch)
            for (PortalLevelItem* item : Arch(arch).Items())
                Arch(arch).TryCompleteLevel(*item);
        Do("set PortalArchCompleted 0");
    }

    void MeetTheFinishedArch(const std::string& at) {
        FinishBothArches();
        Restart();
        Serve(TwoArches().dump());
        Boot();
        AwaitLesson("PortalArchCompleted", at);
    }

    void FinishedArch(const std::string& at) {
        MeetTheFinishedArch(at);
        // Nor on the word of the card's button, where it would seem to ask for a tap.
        ExpectTheSwipeShows({"banner/title", "enter/squish/face/label"}, " on the finished arch" + at);
    }

    /// The statue's arch with the statue alone to repair, and the pool's with a pool and its duck.
    static Json ShortArches() {
        // Prices are kept small so that few repairs finish an arch: 5 for the statue, then 2 for
        // the pool and 2 for the duck. The reward's Queue is the number of repairs that earns it,
        // so 1 and 2 here place the chest on the last repair of either arch.
        Json config = TwoArches();
        config["PortalArchLevels"][0]["PortalGroups"] =
            Json::parse(R"([{"Id": "Heart", "PortalLevels": [{"Id": "Statue", "ResourcePrice": 5}]}])");
        config["PortalArchLevels"][0]["PortalRewards"] =
            Json::parse(R"([{"Id": "Last", "Queue": 1, "Rewards": [{"Id": "COINS_REWARD", "Value": 10}]}])");
        config["PortalArchLevels"][1]["PortalGroups"] = Json::parse(
            R"([{"Id": "Water", "PortalLevels": [{"Id": "Pool", "ResourcePrice": 2}, {"Id": "Duck", "ResourcePrice": 2}]}])");
        config["PortalArchLevels"][1]["PortalRewards"] =
            Json::parse(R"([{"Id": "Last", "Queue": 2, "Rewards": [{"Id": "COINS_REWARD", "Value": 10}]}])");
        return config;
    }

    void TakeTheChest() {
        // The same button takes two taps before the popup goes. The wait after them keeps the
        // caller from tapping what still lies under it.
        Tap("OpenChestPopup/open");
        Tap("OpenChestPopup/open");
        ASSERT_TRUE(RunUntil([this] { return !IsShowing("OpenChestPopup"); }));
    }

    void MendedArch(const std::string& at) {
        // Seven hammers pay for the statue's 5. With the short arches this single repair completes
        // the arch, so the chest comes first and the lesson after it.
        StandInLobby(7);
        Do("set PortalLevelCompleted 0");
        BootIntoLobby(ShortArches());
        EnterArch();
        Tap("openButton/repair");
        TakeTheChest();
        AwaitLesson("PortalLevelCompleted", at);
        ExpectLesson({RectOf("scene/Statue/good"), RectOf("completed/title"), RectOf("PortalLevelWindow/play")},
                     Column(), " on the mended arch" + at, false);
        ExpectTheHint(" on the mended arch" + at);
        EXPECT_EQ(GetWorld().Root().Find("Tutorial/message/box/text")->Get<Engine::Label>()->GetLayout().LineCount, 1)
            << "the word of the mended arch wraps" << at;
        // The first check names the parts that the text speaks of. This one covers whatever else
        // is drawn in the scene, so that the box does not hide the arch that was just mended.
        ExpectLesson(SceneAndButtons(), Column(), " on the rest of the mended arch" + at, false);
        ExpectTheCountersBare(at);
    }

    void Story(const std::string& at) {
        // Nine is exactly what the short arches cost: 5 for the statue, then 2 and 2 for the pool
        // and its duck. The first arch is finished through Repair and a restart, after which the
        // second is the current one.
        StandInLobby(9);
        BootIntoLobby(ShortArches());
        ASSERT_TRUE(Repair(0));
        Restart();
        BootIntoLobby(ShortArches());
        ASSERT_EQ(Portal().CurrentArch(), &Arch(1));
        EnterArch();
        AwaitLesson("PoolTutorial", at);
        ExpectLesson({RectOf("scene/Pool/bad"), RectOf("openButton/repair"), RectOf("openButton#2/repair")}, Column(),
                     " on the pool's first look" + at, false);
        ExpectTheHint(" on the pool's first look" + at);
        // The story takes the tap, as its hint says, and the repair waits for the next.
        const int hammers = Hammers();
        TapOn("openButton/style/repair");
        Run(1);
        EXPECT_FALSE(IsShowing(TutorialViewName)) << at;
        EXPECT_EQ(Hammers(), hammers) << at;
        Tap("openButton/repair");
        Run(5);
        Tap("openButton/repair");
        TakeTheChest();
        AwaitLesson("PoolTutorialCompleted", at);
        ExpectLesson({RectOf("scene/Pool/good"), RectOf("completed/title"), RectOf("PortalLevelWindow/play")}, Column(),
                     " on the mended pool" + at, false);
    }

    /// The first `count` pieces of a shipped arch repaired, and the chests that they earn taken, as if on earlier
    /// visits.
    void RepairBehindTheScreen(std::size_t arch, std::size_t count) {
        for (PortalLevelItem* item : Arch(arch).Items() | std::views::take(count)) {
            // Each piece's exact price is added just before it is spent, so the player's balance
            // ends where it began.
            Get<IPortalResourcesModel>().TryAdd(Hammer, item->ResourcePrice());
            ASSERT_TRUE(Arch(arch).TryCompleteLevel(*item)) << item->Id();
        }
        // The condition does the work: it takes rewards until none is left. A chest left waiting
        // would open its popup when the arch screen is entered and stand before the lesson.
        while (Arch(arch).TryGetReward()) {
        }
    }

    /// Every piece of the arch screen's scene in the look that it shows, and every repair button that shows.
    std::vector<Engine::Rect> SceneAndButtons() {
        std::vector<Engine::Rect> rects;
        // The search starts at the screen layer, so pieces on other layers, such as popups, are
        // not taken for the scene's.
        Engine::Node& screen = Get<Plinthos::IViewManager>().GetLayer("ScreenLayer").Container();
        for (const PortalLevelItemView* piece : screen.GetAllInChildren<PortalLevelItemView>())
            for (const char* look : {"good", "bad"})
                if (const Engine::Node& shown = *piece->GetNode().Find(look);
                    shown.IsActive() && shown.Get<Engine::CanvasGroup>()->Alpha() > 0)
                    rects.push_back(Engine::ScreenRect(shown));
        for (const PortalLevelOpenButton* button : screen.GetAllInChildren<PortalLevelOpenButton>())
            if (const Engine::Node& repair = *button->GetNode().Find("repair"); repair.IsActive())
                rects.push_back(Engine::ScreenRect(repair));
        return rects;
    }

    /// A shipped arch's story at its first visit and once it is restored, by a player who restored the arches before
    /// it.
    void ShippedStory(std::size_t index, const std::string& at) {
        StandInLobby(0);
        Ready();
        // Index 0 has no story: the list of stories starts with the second arch, which is why
        // index 1 reads entry 0 below. The arches before the wanted one are finished in full, and
        // after the restart it is the current one.
        for (std::size_t arch = 0; arch < index; ++arch)
            RepairBehindTheScreen(arch, Arch(arch).Items().size());
        Restart();
        Ready();
        const ArchStory& story = ArchStories[index - 1];
        ASSERT_EQ(Portal().CurrentArch()->Id(), story.ArchId) << at;
        EnterArch();
        AwaitLesson(story.StartId().c_str(), at);
        std::vector<Engine::Rect> named = SceneAndButtons();
        named.push_back(RectOf("PortalLevelWindow/play"));
        ExpectLesson(named, Column(), fmt::format(" on the first look at the {}{}", story.ArchId, at), false);
        ExpectTheHint(fmt::format(" on the first look at the {}{}", story.ArchId, at));

        // The first lesson has to be dismissed before the model changes underneath it.
        Do("tap 20 20");
        Run(1);
        // All but the last piece are repaired through the model. The last is paid for and tapped
        // on the screen, so that the chest, the ribbon and the closing lesson come as they do for
        // a player.
        RepairBehindTheScreen(index, Arch(index).Items().size() - 1);
        Run(5);
        Get<IPortalResourcesModel>().TryAdd(Hammer, Arch(index).Items().back()->ResourcePrice());
        Tap("openButton/repair");
        TakeTheChest();
        AwaitLesson(story.EndId().c_str(), at);
        named = SceneAndButtons();
        named.push_back(RectOf("completed/title"));
        named.push_back(RectOf("PortalLevelWindow/play"));
        ExpectLesson(named, Column(), fmt::format(" on the restored {}{}", story.ArchId, at), false);
        ExpectTheHint(fmt::format(" on the restored {}{}", story.ArchId, at));
        ExpectTheCountersBare(at);
    }
};

TEST_F(PortalScreensTest, ARepairBlocksTheScreenAndAKillLosesNeitherItNorItsChest) {
    StandInLobby(7);
    BootIntoLobby();
    const int coins = Coins();
    EnterArch();
    Tap("openButton/repair");
    CountSound("ItemHit");
    // The statue costs 5 of the 7 hammers, and they are gone as soon as the repair is tapped,
    // before its animation has played. That is why a kill halfway cannot give them back or charge
    // them twice.
    EXPECT_EQ(Hammers(), 2);
    EXPECT_EQ(LastParam("portal_item_repaired", "resource_amount"), "5");
    Run(4.3);
    // One hit sounds for each hammer spent.
    EXPECT_EQ(CountSound("ItemHit"), 5);
    EXPECT_FALSE(IsVisible("repair"));
    EXPECT_EQ(Coins(), coins);

    // The first start after a kill still owes the chest and shows it, the second does not. The
    // coins stand at 10 more in both rounds, so the reward is paid once and does not depend on the
    // popup being tapped through.
    for (int run = 0; run < 2; ++run) {
        Kill();
        BootIntoLobby();
        EXPECT_EQ(Arch(0).CompletedLevels().Value(), 1);
        EnterArch();
        Run(1);
        EXPECT_EQ(IsShowing("OpenChestPopup"), run == 0);
        // Only the bench's price is left: the repaired statue offers no repair.
        EXPECT_EQ(TextOf("openButton/style/repair/squish/cost"), "10");
        EXPECT_FALSE(IsVisible("openButton#2"));
        EXPECT_EQ(Coins(), coins + 10);
    }
}

// The arch screen has counters of its own, and what its chests pay flies into them rather than into the play button.
TEST_F(PortalScreensTest, AChestsCoinsAndLivesFlyToTheArchScreensCounters) {
    StandInLobby(7);
    Json config = TwoArches();
    // Only the contents of the arch's second reward are replaced, so that one chest pays both
    // coins and lives.
    config["PortalArchLevels"][0]["PortalRewards"][1]["Rewards"] =
        Json::parse(R"([{"Id": "COINS_REWARD", "Value": 10}, {"Id": "INF_LIVES_REWARD", "Value": 3600}])");
    BootIntoLobby(config);
    EnterArch();
    std::vector<ContainerType> arrivals;
    Get<IProceduralAnimationService>().RewardReachTarget.Add(
        Helmsa::Scope(), [&](ContainerType container) { arrivals.push_back(container); });
    Tap("openButton/repair");
    Tap("OpenChestPopup/open");
    Tap("OpenChestPopup/open");
    Run(4);

    // Nine flying coins stand for the reward of 10, followed by one heart. Comparing the whole
    // vector fixes the order of arrival as well as the numbers.
    std::vector expected(9, ContainerType::Coin);
    expected.push_back(ContainerType::Heart);
    EXPECT_EQ(arrivals, expected);
    for (const auto& [container, counter] :
         {std::pair{ContainerType::Coin, "counters/CoinsCounter"}, {ContainerType::Heart, "counters/LivesCounter"}}) {
        // The flights look up their target by container, so the anchor registered for it has to
        // lie within the arch screen's counter and not in some other view that holds one of the
        // same kind.
        const BaseViewComponent* anchor = Get<IViewsContainerManager>().GetView<BaseViewComponent>(container);
        ASSERT_TRUE(anchor) << counter;
        EXPECT_TRUE(FindUi(GetWorld(), std::string(ArchScreen) + "/" + counter)
                        .Bounds.Contains(Engine::ScreenRect(anchor->GetNode()).Center()))
            << counter;
    }
}

// The repair swaps the statue's looks once, under its dust: the new look never fades back, nor the old one in again.
TEST_F(PortalScreensTest, ARepairChangesThePiecesLookOnceWithoutFallingBack) {
    StandInLobby(7);
    BootIntoLobby();
    EnterArch();
    Engine::Node& statue = *Get<Plinthos::IViewManager>().GetLayer("ScreenLayer").Container().Find("scene/Statue");
    // An inactive look counts as fully transparent, whatever alpha its group was left with.
    const auto shown = [&statue](const char* look) {
        const Engine::Node& node = *statue.Find(look);
        return node.IsActive() ? node.Get<Engine::CanvasGroup>()->Alpha() : 0.0f;
    };
    ASSERT_EQ(shown("good"), 0);
    ASSERT_EQ(shown("bad"), 1);
    Tap("openButton/repair");
    float good = 0;
    float bad = 1;
    int changes = 0;
    bool wasGood = false;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        GetDriver().Step();
        // Checked after each single step for 180 frames: the new look may only gain alpha and the
        // old one only lose it. The 1e-4 allows for float rounding, so a fade that turns back by
        // more is caught on the frame where it happens.
        EXPECT_GE(shown("good"), good - 1e-4f) << frame;
        EXPECT_LE(shown("bad"), bad + 1e-4f) << frame;
        good = shown("good");
        bad = shown("bad");
        changes += std::exchange(wasGood, good > bad) != wasGood;
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(good, 1);
    EXPECT_EQ(bad, 0);
}

// The map's card draws an open arch piece by piece, each as it was left inside.
TEST_F(PortalScreensTest, TheMapsCardShowsThePiecesRepairedInside) {
    StandInLobby(7);
    BootIntoLobby();
    // Opens the map's tab before it looks, so it also works right after leaving the arch. The
    // answer is a word and not a flag, so that a failure tells a piece that is missing from one in
    // the wrong look.
    const auto lookOf = [this](const char* piece) {
        Tap("portalTab");
        Run(1);
        for (PortalArchView* card : GetWorld().Root().GetAllInChildren<PortalArchView>())
            if (card->Arch().Id() == "Statue" && card->GetNode().IsActive()) {
                Engine::Node* pieces = card->GetNode().Find("pieces");
                Engine::Node* shown = pieces ? pieces->Find(piece) : nullptr;
                if (!shown || !pieces->IsActive())
                    return "not drawn";
                // Exactly one of the two looks may be active. Both or neither would draw the piece
                // wrongly.
                EXPECT_NE(shown->Find("good")->IsActive(), shown->Find("bad")->IsActive()) << piece;
                return shown->Find("good")->IsActive() ? "repaired" : "broken";
            }
        ADD_FAILURE() << "no card of the statue";
        return "";
    };
    EXPECT_STREQ(lookOf("Statue"), "broken");
    Tap("enter");
    Until(ArchScreen);
    Tap("openButton/repair");
    Tap("OpenChestPopup/open");
    Tap("OpenChestPopup/open");
    Run(2);
    Tap("PortalLevelWindow/back");
    Until("MainScreen");
    EXPECT_STREQ(lookOf("Statue"), "repaired");
    EXPECT_STREQ(lookOf("Bench"), "broken");
}

TEST_F(PortalScreensTest, ARepairThatIsTooDearOffersAnAdForOneHammer) {
    StandInLobby(7);
    Do("ads reward");
    BootIntoLobby();
    EnterArch();
    Tap("openButton#2/repair");
    Until("PortalNotEnoughPopup");
    // The bench costs 10 and the player holds 7. The ad adds one, which makes the 8 waited for
    // below and is still too few for the repair.
    EXPECT_EQ(TextOf("missing"), "3");
    Tap("ad/button");
    ASSERT_TRUE(RunUntil([&] { return Hammers() == 8; }));
    for (const char* event : {"portal_not_enough_modal", "portal_not_enough_pressed", "ad_reward_granted"})
        EXPECT_EQ(EventsNamed(event).size(), 1u) << event;
    Ready();
    // The popup went by way of the ad, and this must not be reported as the player closing it.
    EXPECT_TRUE(EventsNamed("portal_not_enough_closed").empty());
}

// The bench was pressed and found too dear; the statue's repair then blocks the screen.
TEST_F(PortalScreensTest, ABlockHidesEveryButtonButOnePressedSinceTheLastBlock) {
    StandInLobby(7);
    BootIntoLobby();
    EnterArch();
    Tap("openButton#2/repair");
    Until("PortalNotEnoughPopup");
    Tap("PortalNotEnoughPopup/close");
    Run(1);
    Tap("openButton/repair");
    Run(0.1);
    // Right after the tap both buttons still show: the bench's because it was pressed earlier, the
    // statue's until its repair starts to play.
    EXPECT_TRUE(IsVisible("openButton#2/style/repair"));
    EXPECT_TRUE(IsVisible("openButton/style/repair")) << "until its repair plays";
    Run(2);
    // By now the statue's button has gone, so the bench's has moved up to be the first, and the
    // price of 10 below tells that it is the one that stayed.
    EXPECT_FALSE(IsVisible("openButton#2"));
    EXPECT_EQ(TextOf("openButton/style/repair/squish/cost"), "10") << "the bench's, which stays through the block";
}

TEST_F(PortalScreensTest, ASwipeChoosesTheArchAndAClosedOneCannotBeEntered) {
    StandInLobby(0);
    BootIntoLobby();
    Tap("portalTab");
    Run(0.5);
    Do("drag 540 700 540 1300 0.2");
    Run(1);
    EXPECT_EQ(CountSound("SwipePortals"), 1);
    EXPECT_EQ(Portal().CurrentArch(), &Arch(1));
    EXPECT_TRUE(IsVisible("condition"));
    // The card in the middle belongs to the closed arch. The tap may do nothing, even with two
    // seconds to act on it.
    Do("tap 540 900");
    Run(2);
    EXPECT_TRUE(EventsNamed("portal_entered").empty());

    Do("drag 540 1300 540 700 0.2");
    Run(1);
    // Two taps in a row must still count as one entry, so the second has to be ignored while the
    // arch is opening.
    Do("tap 540 900");
    Do("tap 540 900");
    Until(ArchScreen);
    EXPECT_EQ(EventsNamed("portal_entered").size(), 1u);
}

TEST_F(PortalScreensTest, TheClosedArchsLessonSwipesUpFromItsCard) {
    StandInLobby(0);
    Do("set PortalArchClosed 0");
    BootIntoLobby();
    Tap("portalTab");
    Run(0.5);
    Do("drag 540 700 540 1300 0.2");
    Until("Tutorial");
    Run(1);
    Engine::Node& card = FindUi(GetWorld(), "condition").Node->GetInParents<PortalArchView>()->GetNode();
    const Engine::Vec2 point = Engine::ScreenPosition(card);
    // The finger is anchored in shares of the screen at 1.2 times the card's height on it. A card
    // at 540, 1000 on a 1080 by 2160 screen puts it at 0.5 and about 0.556, a little above the
    // card's own point.
    const Engine::Vec2 expected = Engine::Vec2{point.x, point.y * 1.2f} / GetWorld().ScreenSize();
    const Engine::Vec2 finger = FindUi(GetWorld(), "Tutorial/shade").Node->Parent()->Find("finger")->AnchorMin();
    EXPECT_NEAR(finger.x, expected.x, 1e-4f);
    EXPECT_NEAR(finger.y, expected.y, 1e-4f);
}

// A lesson whose finger swipes takes the swipe over the card, which then moves as it does without the lesson; a tap on
// the dark only ends the lesson.
TEST_F(PortalScreensTest, ASwipeLessonLetsItsSwipeMoveTheMap) {
    struct Case {
        const char* Lesson;
        std::function<void(const std::string& at)> Meet;
        /// Of a drag that starts in the middle of the card, in shares of the screen's height, down the screen.
        float Drag;
        std::size_t Next;
    };
    // The finished arch leads on to the one after it by a drag down the screen, and the closed
    // arch back to the one before it by a drag up, hence the signs of the two shares.
    const Case cases[] = {{"finished arch", [this](const std::string& at) { MeetTheFinishedArch(at); }, 0.25f, 1},
                          {"closed arch", [this](const std::string& at) { MeetTheClosedArch(at); }, -0.25f, 0}};
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1536, 2048}})
        for (const Case& each : cases)
            for (const bool swipes : {true, false}) {
                const std::string at =
                    fmt::format(" on the {} at {}x{}{}", each.Lesson, screen.x, screen.y, swipes ? "" : " by a tap");
                SCOPED_TRACE(at);
                Options.ScreenSize = screen;
                RestartAsANewPlayer();
                each.Meet(at);
                // Remembered before the gesture, because a tap on the dark must leave this same
                // arch in focus.
                PortalArchLevel* const shown = Portal().CurrentArch();
                const Engine::Vec2 middle = CardInFocus().Center();
                const auto drag = [&] {
                    // Node rects are measured from the bottom of the screen and drags from the
                    // top. With a height of 1080 and the card's middle at 600 the drag starts at
                    // 480, and a share of 0.25 ends it at 750.
                    const float from = screen.y - middle.y;
                    Do(fmt::format("drag {} {} {} {} 0.2", middle.x, from, middle.x, from + each.Drag * screen.y));
                };
                // Meeting the closed arch already took a swipe. Its sound is dropped here, so that
                // the count below is of this gesture alone.
                GetDriver().TakeSounds();
                if (swipes)
                    drag();
                else
                    Do("tap 20 20");
                Run(1.5);
                EXPECT_FALSE(IsShowing(TutorialViewName)) << "the lesson still shows" << at;
                EXPECT_EQ(Portal().CurrentArch(), swipes ? &Arch(each.Next) : shown) << at;
                EXPECT_EQ(CountSound("SwipePortals"), swipes ? 1 : 0) << at;
                if (swipes)
                    continue;
                // After a mere tap the lesson is gone and the map has not moved. The same drag now
                // has to reach the same arch as it does in the swiping case.
                drag();
                Run(1.5);
                EXPECT_EQ(Portal().CurrentArch(), &Arch(each.Next)) << "the same drag without the lesson" << at;
            }
}

// Tapped beside the button that it points at, a lesson of the map's ends and leaves the player on the map.
TEST_F(PortalScreensTest, ALessonAtTheArchsButtonLeavesItAtHand) {
    const std::pair<const char*, std::function<void()>> lessons[] = {
        {"enough hammers", [this] { MeetEnoughHammers(""); }}, {"first look", [this] { MeetTheFirstLooksButton(); }}};
    for (const auto& [name, meet] : lessons) {
        SCOPED_TRACE(name);
        RestartAsANewPlayer();
        meet();
        // Compared at the end, to show that neither the tap on the box nor the entry spent a
        // hammer.
        const int hammers = Hammers();
        const Engine::Rect box = LessonBox(GetWorld(), "message");
        // The middle of the box is measured from the bottom and the tap from the top, so the
        // height is turned round.
        Do(fmt::format("tap {} {}", box.Center().x, GetWorld().ScreenSize().y - box.Center().y));
        Run(3);
        EXPECT_FALSE(IsShowing(TutorialViewName)) << name;
        const std::vector<UiNode> enter = MatchUi(GetWorld(), "PortalMap/enter");
        // A failure is recorded and the loop goes on, so that the other lesson still gets its
        // turn. The node may be read further down because exactly one match is left here.
        if (enter.size() != 1) {
            ADD_FAILURE() << "the map has gone after the " << name;
            continue;
        }
        // It is not enough for the button to be drawn: something left over from the lesson could
        // still lie on it and take the tap.
        EXPECT_TRUE(FindTapPoint(*enter.front().Node)) << "no tap reaches the arch's button after the " << name;
        Tap("enter");
        Until(ArchScreen);
        EXPECT_EQ(Hammers(), hammers) << name;
    }
}

TEST_F(PortalScreensTest, TheLessonsLeaveBareWhatTheyNameAtEverySize) {
    using Lesson = std::function<void(const std::string& at)>;
    const std::pair<const char*, Lesson> lessons[] = {
        {"first lessons", [this](const std::string& at) { FirstLessons(at); }},
        {"closed arch", [this](const std::string& at) { ClosedArch(at); }},
        {"enough hammers", [this](const std::string& at) { EnoughHammers(at); }},
        {"finished arch", [this](const std::string& at) { FinishedArch(at); }},
        {"mended arch", [this](const std::string& at) { MendedArch(at); }},
        {"story", [this](const std::string& at) { Story(at); }}};
    std::vector<std::pair<std::string, Lesson>> all(std::begin(lessons), std::end(lessons));
    // One entry is added for each shipped story. The index starts at 1 because the first arch has
    // none, and it is captured by value, since the lambda runs after the loop variable is gone.
    for (std::size_t arch = 1; arch <= std::size(ArchStories); ++arch)
        all.emplace_back(fmt::format("story of the {}", ArchStories[arch - 1].ArchId),
                         [this, arch](const std::string& at) { ShippedStory(arch, at); });
    // The player starts anew for each pair of size and lesson, so no flag or repair of one lesson
    // reaches the next and their order does not matter.
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1080, 2340}, {1536, 2048}})
        for (const auto& [name, lesson] : all) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", name, screen.x, screen.y));
            Options.ScreenSize = screen;
            RestartAsANewPlayer();
            lesson(fmt::format(" at {}x{}", screen.x, screen.y));
        }
}

TEST_F(PortalScreensTest, ATapOnTheCardHidesItsButtonButNotWhileAPopupIsOpen) {
    StandInLobby(0);
    BootIntoLobby();
    Tap("portalTab");
    Run(0.5);
    PortalArchView& card = *FindUi(GetWorld(), "enter").Node->GetInParents<PortalArchView>();
    Await(Get<Plinthos::IViewManager>().Open(LayerNames::PopupLayer, ViewNames::Settings));
    // The click is given to the card itself, because the open popup lies over the map and a tap
    // would go to the popup. The card has to refuse it on its own account.
    card.OnPointerClick({});
    Run(1);
    EXPECT_TRUE(EventsNamed("portal_entered").empty());

    Tap("Settings/close");
    Run(1);
    Tap("enter");
    // Read straight after the tap, before the arch screen is up: the button goes at once and not
    // when the screen changes.
    EXPECT_FALSE(IsVisible("enter"));
    Until(ArchScreen);
    EXPECT_EQ(EventsNamed("portal_entered").size(), 1u);
}

// No screen sends one yet, so the test places it as a screen would.
TEST_F(PortalScreensTest, AnIconOnThreeLegsArrivesAtItsTargetAndHides) {
    StandInLobby(0);
    BootIntoLobby();
    EnterArch();
    Engine::Node& screen =
        FindUi(GetWorld(), "PortalLevelWindow/play").Node->GetInParents<Plinthos::ViewBase>()->GetNode();
    Engine::Node& target = *FindUi(GetWorld(), "PortalLevelWindow/back").Node;
    // Each call makes a new icon from the template under the arch screen and returns its node with
    // the running animation, so that a test can watch both. Init has to set the target before the
    // animation is played.
    const auto launch = [&](Engine::Node* to) {
        auto& item =
            *GetWorld().Get<Engine::Templates>().Instantiate("OpenPortalItem", screen).Get<ProceduralOpenPortalItem>();
        item.Init(to, nullptr);
        return std::pair{&item.GetNode(), item.PlayAnimation()};
    };

    // Without a target there is nowhere to fly: the animation is over on return and the icon is
    // hidden at once.
    const auto [lost, gone] = launch(nullptr);
    EXPECT_FALSE(gone.IsPending());
    EXPECT_FALSE(lost->IsActiveSelf());

    // Clears what was heard so far, so that the two counts at the end concern the second icon
    // alone.
    GetDriver().TakeSounds();
    const auto [item, arrival] = launch(&target);
    // The flight is still under way at 0.8 and over by 1.0, which brackets its length without
    // fixing it to a frame.
    Run(0.8);
    EXPECT_TRUE(arrival.IsPending());
    Run(0.2);
    EXPECT_FALSE(arrival.IsPending());
    EXPECT_FALSE(item->IsActiveSelf());
    EXPECT_LT(glm::distance(Engine::Vec2(item->WorldPosition()), Engine::Vec2(target.WorldPosition())), 1.0f);
    const std::vector<std::string> sounds = GetDriver().TakeSounds();
    EXPECT_EQ(std::ranges::count(sounds, "ItemAppear"), 1);
    EXPECT_EQ(std::ranges::count(sounds, "ItemHit"), 1);
}

// Both arches were finished on an earlier visit, by a player far enough on for the lobby's own first looks.
TEST_F(PortalScreensTest, TheFinishedArchsLessonTakesItsTurnWithTheMapsOthersBeforeTheLobbys) {
    FinishBothArches();
    // Set after the arches are finished and before the restart, so that the next start finds both
    // the map's lessons and the lobby's own due, and has to put them in order.
    Do("set LEVEL_KEY 40");
    Do("set LEVEL_SUM_KEY 40");
    Restart();
    BootIntoLobby();
    // Gives the lessons up to 20 seconds to come one after another. Each that shows is tapped
    // away, since the next would otherwise wait behind it.
    for (int second = 0; second < 20; ++second) {
        Run(1);
        if (IsShowing(TutorialViewName))
            Do("tap 10 10");
    }
    std::vector<std::string> shown;
    for (const AnalyticsEvent& event : EventsNamed("g_tutor_show"))
        shown.push_back(AnalyticsValueToText(*event.Find("tutor_id")));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "PortalArchCompleted");
    // The arch's lesson is first in the list, so finding this one at all means that it came later.
    EXPECT_NE(std::ranges::find(shown, "DailyRewardFirstLookTutorial"), shown.end());
}

TEST_F(PortalScreensTest, TenHammersToSpareOpenTheArchAtOnceButOnlyOnce) {
    // The statue's repair costs 5, so 15 hammers leave ten to spare and 14 leave nine. The rounds
    // share one player and must run in this order: the third has 15 again but no visit, because
    // the second has used it up.
    for (const auto& [hammers, visits] : {std::pair{14, 0u}, {15, 1u}, {15, 0u}}) {
        StandInLobby(hammers);
        BootIntoLobby();
        EXPECT_EQ(EventsNamed("portal_exited").size(), visits) << hammers;
        Restart();
    }
}

TEST_F(PortalScreensTest, TheFirstLookLeadsThroughItsHoleIntoTheLessonAndNeverReturns) {
    BootIntoTheFirstLook();
    Do("tap 20 20");
    Run(1);
    TapOn("enter");
    Until(ArchScreen);
    Run(3);
    Do("tap 20 20");
    Run(1);
    TapOn("openButton/style/repair");
    // The repair took both of the hammers that the player began with, though it was tapped through
    // the lesson's hole.
    EXPECT_EQ(Hammers(), 0);
    Run(5.5);
    TapOn("PortalLevelWindow/play");
    Until("PlayStartPopup");
    EXPECT_EQ(EventsNamed("portal_modal_totur_play").size(), 1u);

    Restart();
    Ready();
    // The restart reads the stored flags again. No tutorial step may be reported, so both the
    // first look and the arch's lesson were saved as seen.
    EXPECT_TRUE(EventsNamed("g_tutor_step").empty());
}

// As when the hammers were spent before the first visit: there is no repair to point at yet.
TEST_F(PortalScreensTest, AFirstVisitWithoutAHammerKeepsItsLessonForLater) {
    StandInLobby(0);
    Do("set PortalLevelTutrial 0");
    BootIntoLobby();
    // Announced before the arch is entered, since that visit is what logs the error.
    ExpectError("There is not hammer rect to show tutorial");
    EnterArch();
    Run(3);
    EXPECT_FALSE(IsVisible("Tutorial"));
    // The flag stays at 0, so the lesson is still owed and can come on a visit when there is a
    // hammer.
    EXPECT_EQ(Do("get PortalLevelTutrial")["value"], 0);
}

TEST_F(PortalScreensTest, AFirstVisitWithoutThePlayButtonKeepsItsLessonForLater) {
    StandInLobby(7);
    Do("set PortalLevelTutrial 0");
    BootIntoLobby();
    auto& views = Get<Plinthos::IViewManager>();
    // Runs whenever a view opens, so it passes over all but the arch screen. There it hands the
    // view model the real icon and repair button with null for the play button, which makes that
    // the one target missing.
    views.ViewOpened.Add({}, [&views](const std::string& layer, const std::string& name, const Plinthos::Payload&) {
        if (name != ArchScreen)
            return;
        Engine::Node& view = views.GetLayer(layer).Container();
        Plinthos::ViewModel::Cast<PortalLevelScreenViewModel>(views.GetView(layer))
            ->SetTutorialTargets({view.Find("resourceIcon"), view.Find("openButton/repair"), nullptr});
    });
    ExpectError("There is not play button rect to show tutorial");
    EnterArch();
    Run(3);
    EXPECT_FALSE(IsVisible("Tutorial"));
    EXPECT_EQ(Do("get PortalLevelTutrial")["value"], 0);
}

// Each item has a piece in its arch's scene and another on its card.
TEST_F(PortalScreensTest, EveryShippedItemHasItsPieceAndTheLastRepairItsChest) {
    StandInLobby(0);
    Ready();
    // Confirms that the arches under test come from a configuration that was found, before their
    // number is checked.
    ASSERT_TRUE(EventsNamed("remote_portal_config_not_found").empty());
    ASSERT_EQ(Portal().PortalArchLevels().size(), 9u);
    Engine::Node& stage = Get<Plinthos::IViewManager>().GetLayer("PopupLayer").Container();
    for (const auto& arch : Portal().PortalArchLevels()) {
        Engine::Node& scene = GetWorld().Get<Engine::Templates>().Instantiate(arch->ContentPrefab(), stage);
        const auto pieces = scene.GetAllInChildren<PortalLevelItemView>();
        // The count catches a piece too many in the scene, which the search by item below would
        // not notice.
        EXPECT_EQ(pieces.size(), arch->Items().size()) << arch->Id();
        Engine::Node& card = GetWorld().Get<Engine::Templates>().Instantiate(arch->ArchId(), stage);
        for (const PortalLevelItem* item : arch->Items()) {
            EXPECT_TRUE(std::ranges::any_of(pieces, [&](auto* piece) { return piece->Shows(*item); })) << item->Id();
            EXPECT_TRUE(card.Find("pieces/" + item->Id())) << arch->ArchId() << " " << item->Id();
        }
        // A reward is due when its Queue of repairs is reached. The last one has to equal the
        // number of items: a higher Queue could never be earned, and a lower one would leave the
        // final repair without a chest.
        EXPECT_EQ(arch->PortalRewards().back().Queue(), arch->GetTotalLevelsCount()) << arch->Id();
    }
}

} // namespace
} // namespace Corvantis::Tessary
