// Color Blast through taps: from its announcement to the last chest.
#include "drive/ui_survey.h"
#include "engine/assets/asset_store.h"
#include "engine/ui/image.h"
#include "models/bonus_chest/open_chest_payload.h"
#include "models/coins/coins.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "plinthos/view_manager.h"
#include "support/color_blast_test.h"
#include "support/lesson_sight.h"
#include "support/popup_sight.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

using testing::Contains;
using testing::Not;

// The tests go the player's way: boot with an event, leave the announcement and tap nodes by name.
// Results are read from the stored values and the sent events as well as from the screen, so a
// change that only looks right still fails.
class ColorBlastViews : public ColorBlastTest {
protected:
    /// As a player who knows the rules.
    void EnterWindow(const std::vector<Json>& events = {Event()}) {
        // Both values are stored before the boot. Otherwise the rules or the first visit's lesson
        // would come between the announcement and the window.
        Do("set ColorBlastHowItWorks 2");
        Do("set ColorBlastFirstVisit 1");
        BootWith(events);
        Tap("ColorBlastInfoPopup/close");
        Until("ColorBlastWindow");
    }

    // A cell is named by its two numbers, so "0_0" taps the node cell0_0. No time is run here
    // between one tap and the next.
    void TapCells(std::initializer_list<std::string> cells) {
        for (const std::string& cell : cells)
            Tap("cell" + cell);
    }

    // The popup needs two taps on the same button before it goes. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void TakeChest() {
        Until("OpenChestPopup");
        Tap("OpenChestPopup/open");
        Tap("OpenChestPopup/open");
        ASSERT_TRUE(RunUntil([this] { return !IsShowing("OpenChestPopup"); }));
    }

    // Tests compare this with a balance read earlier, so what a player starts with does not
    // matter.
    int Coins() { return Get<ICoinsModel>().Coins().Value(); }
};

// The rules are taller than the announcement, but its close button would still show beside them.
TEST_F(ColorBlastViews, TheAnnouncementLiesWhollyBehindItsRules) {
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1536, 2048}}) {
        Options.ScreenSize = screen;
        // Opening the rules changes ColorBlastHowItWorks, so each size begins with a new player.
        // The size is set first, for the restarted game to take it up.
        RestartAsANewPlayer();
        BootWith();
        Tap("ColorBlastInfoPopup/continue");
        Run(1);
        ExpectWhollyBehind(GetWorld(), "ColorBlastInfoPopup", "ColorBlastHowItWorksPopup",
                           fmt::format(" at {}x{}", screen.x, screen.y));
    }
}

TEST_F(ColorBlastViews, TheFirstEventGivesAHammerExplainsItselfAndTeachesTheFirstStrike) {
    BootWith();
    // The hammer is there before any tap, and ColorBlastAddResource marks it as given.
    // AFirstVisitWithoutAHammerKeepsItsTutorialForLater sets that mark in advance to do without
    // the gift.
    EXPECT_EQ(Stored("PinkHammer"), 1);
    EXPECT_EQ(Stored("ColorBlastAddResource"), 1);
    EXPECT_EQ(TextOf("ColorBlastIndicator/badge"), "1");

    Tap("ColorBlastInfoPopup/continue");
    EXPECT_EQ(EventsNamed("colorblast_started").size(), 1);
    EXPECT_EQ(Stored("ColorBlastHowItWorks"), 1);
    Tap("ColorBlastHowItWorksPopup/ok");
    Until("ColorBlastWindow");
    EXPECT_EQ(LastParam("colorblast_modal_opened", "type"), "progress");

    Until("Tutorial");
    Run(2);
    Do("tap PinkHammer");
    Run(1);
    // The tap on the hammer under the lesson is itself the strike: the level rises to 1 and the
    // visit is stored as made.
    EXPECT_EQ(Running()->CurrentLevel().Value(), 1);
    EXPECT_EQ(Stored("ColorBlastFirstVisit"), 1);

    Tap("howToPlay");
    Tap("ColorBlastHowItWorksPopup/ok");
    Tap("ColorBlastWindow/close");
    Until("MainScreen");
    // The badge read 1 at the start. The first strike spent that only hammer, so there is nothing
    // left to count.
    EXPECT_FALSE(IsVisible("ColorBlastIndicator/badge"));
}

// The first visit's finger points at its hammer from beside it and leaves the hammer, the box and the hint bare, on a
// board of three colours and on a full row of six.
TEST_F(ColorBlastViews, TheFirstVisitsLessonLeavesItsHammerBareAtEverySize) {
    // All six colours stand on a grid of two rows. Each has a single choice of resources, Count 1,
    // which leaves nothing to chance.
    const Json six =
        Event("six", R"({"ColorBlastModel": {"Grid": [["Pink", "Blue", "Red"], ["Yellow", "Green", "Orange"]],
        "Resources": [{"Color": "Pink", "ResourcesChances": [{"Count": 1, "Chance": 1}]},
                      {"Color": "Blue", "ResourcesChances": [{"Count": 1, "Chance": 1}]},
                      {"Color": "Red", "ResourcesChances": [{"Count": 1, "Chance": 1}]},
                      {"Color": "Yellow", "ResourcesChances": [{"Count": 1, "Chance": 1}]},
                      {"Color": "Green", "ResourcesChances": [{"Count": 1, "Chance": 1}]},
                      {"Color": "Orange", "ResourcesChances": [{"Count": 1, "Chance": 1}]}]}})");
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1536, 2048}})
        for (const Json& event : {Event(), six}) {
            const std::string at =
                fmt::format(" on the board {} at {}x{}", event["Id"].get<std::string>(), screen.x, screen.y);
            Options.ScreenSize = screen;
            RestartAsANewPlayer();
            // Only the rules are marked as seen. ColorBlastFirstVisit stays unset, or the lesson
            // would not come.
            Do("set ColorBlastHowItWorks 2");
            BootWith({event});
            Tap("ColorBlastInfoPopup/close");
            Until("Tutorial");
            Run(2);
            // The hammer's rectangle is read only now, two seconds into the lesson, so that it is
            // measured where it stands while the finger points at it.
            ExpectTheLessonShows(GetWorld(), "message", {Engine::ScreenRect(*FindUi(GetWorld(), "PinkHammer").Node)},
                                 at);
        }
}

// As when the only hammer was spent before the tutorial's turn, and the window closed.
// The announcement and the rules draw the hammers of this event's colours, as the board and the levels do.
TEST_F(ColorBlastViews, TheAnnouncementAndTheRulesShowTheHammersOfTheBoard) {
    BootWith();
    // Collects the sprites of all nodes of one name under a view, in the order they are visited,
    // so the comparisons check number and order too. Each such node must carry an Image, as the
    // result of Get is used without a check.
    const auto sprites = [this](std::string_view view, std::string_view name) {
        std::vector<Engine::SpritePtr> found;
        FindUi(GetWorld(), view).Node->Visit([&](Engine::Node& node) {
            if (node.Name() == name)
                found.push_back(node.Get<Engine::Image>()->GetSprite());
        });
        return found;
    };
    const auto hammer = [this](const char* color) {
        return Get<Engine::AssetStore>().LoadSprite(std::string("SpecialItems/Previews/ColoredHammer_") + color);
    };
    EXPECT_EQ(sprites("ColorBlastInfoPopup", "hammer"), std::vector{hammer("Pink")});
    Tap("ColorBlastInfoPopup/continue");
    Run(1);
    // The extra parentheses keep the macro from taking the commas inside the braces for its own.
    EXPECT_EQ(sprites("ColorBlastHowItWorksPopup", "hammer"),
              (std::vector{hammer("Blue"), hammer("Red"), hammer("Pink")}));
    EXPECT_EQ(sprites("ColorBlastHowItWorksPopup", "smashHammer"), std::vector{hammer("Pink")});
    EXPECT_EQ(sprites("ColorBlastHowItWorksPopup", "tile"),
              std::vector{Get<Engine::AssetStore>().LoadSprite("color_blast/tile_Pink")});
}

TEST_F(ColorBlastViews, AFirstVisitWithoutAHammerKeepsItsTutorialForLater) {
    // Expected before the boot, because the error comes by itself when the window opens and the
    // lesson finds no hammer to point at.
    ExpectError("There is not hammer rect to show tutorial");
    Do("set ColorBlastAddResource 1");
    Do("set ColorBlastHowItWorks 2");
    BootWith();
    Tap("ColorBlastInfoPopup/close");
    Until("ColorBlastWindow");
    Run(3);
    EXPECT_FALSE(IsVisible("Tutorial"));
    // Still 0, so the lesson remains due for a later visit.
    EXPECT_EQ(Stored("ColorBlastFirstVisit"), 0);
}

TEST_F(ColorBlastViews, ADoubleTapSpendsOneHammerAndAnAdGivesTheMissingOne) {
    EnterWindow();
    // With the event's own gift this makes two Pink hammers. One strike leaves 1, while a double
    // tap that struck twice would leave 0.
    Give(Pink, 1);
    // Empties the list of sounds, so the one taken at the end covers only the strike and the ad.
    GetDriver().TakeSounds();
    TapCells({"0_0", "0_0"});
    EXPECT_EQ(Stored("PinkHammer"), 1);
    EXPECT_EQ(Stored("OpenedChunks"), 1);
    EXPECT_EQ(SavedEntries()[0]["PassedLevels"], 1);
    EXPECT_EQ(EventsNamed("tile_opened").size(), 1);

    Do("ads reward");
    // No Blue hammer has been given, so this tile opens the popup that offers an ad instead of
    // breaking.
    Tap("cell2_0");
    Tap("ColorBlastNotEnoughPopup/ad/button");
    ASSERT_TRUE(RunUntil([this] { return IsVisible("reveal"); }));
    EXPECT_EQ(Stored("BlueHammer"), 1);
    EXPECT_EQ(LastParam("ad_reward_granted", "type"), "colorblast_hammer");
    EXPECT_EQ(TextOf("BlueHammer/count"), "1");
    const std::vector<std::string> sounds = GetDriver().TakeSounds();
    EXPECT_THAT(sounds, Not(Contains("BuildStart")));
    EXPECT_THAT(sounds, Not(Contains("BuildHit")));
}

TEST_F(ColorBlastViews, RewardsBlockTheWindowUntilTheirChestAndTheLastCompletesIt) {
    EnterWindow();
    const int coins = Coins();
    std::vector<ChestType> chests;
    // Declared after the vector that the handler fills by reference, so it is destroyed before it.
    Helmsa::Lifetime watching;
    Get<Plinthos::IViewManager>().ViewOpened.Add(watching, [&](std::string, std::string, Plinthos::Payload payload) {
        // Other views open during the test as well. The cast passes over any whose payload is not
        // a chest's.
        if (const auto* chest = dynamic_cast<const OpenChestPayload*>(payload.get()))
            chests.push_back(chest->Type);
    });
    // Three more of each colour are enough for all six tiles, so no strike fails for want of a
    // hammer.
    for (const ColorBlastColorType color : {Pink, Blue, Red})
        Give(color, 3);
    TapCells({"0_0", "1_0"});
    Run(3);
    Tap("cell2_0");
    ASSERT_TRUE(RunUntil([this] { return !IsVisible("cell2_0"); }));
    // Both taps fall while the reward is on its way and must do nothing: the level stays at 3, and
    // the window is still there for the tiles tapped later.
    Do("tap cell1_1");
    Do("tap ColorBlastWindow/close");
    Run(2.3);
    EXPECT_EQ(Running()->CurrentLevel().Value(), 3);
    EXPECT_EQ(Coins(), coins);
    // The first 10 coins arrive between 2.3 and 2.6 seconds after the tile is gone. Changing the
    // reward's timing means changing both waits.
    Run(0.3);
    EXPECT_EQ(Coins(), coins + 10);
    TakeChest();
    EXPECT_TRUE(EventsNamed("colorblast_win").empty());

    TapCells({"0_1", "1_1", "2_1"});
    TakeChest();
    // 10 coins from the first reward and 100 from the last.
    EXPECT_EQ(Coins(), coins + 110);
    EXPECT_EQ(chests, (std::vector{ChestType::Portal, ChestType::Challenge}));
    EXPECT_EQ(EventsNamed("colorblast_win").size(), 1);
    EXPECT_TRUE(IsVisible("completed"));
    EXPECT_FALSE(IsVisible("ColorBlastWindow/timer"));
}

TEST_F(ColorBlastViews, ARewardCutOffByAKillIsPaidOnceAtTheNextOpening) {
    // A board of one tile, whose first level pays 100 coins, so a single strike makes a reward
    // due.
    const std::vector events{Event("first", R"({"ColorBlastModel": {"Grid": [["Pink"]], "Rewards": [
        {"Level": 1, "RewardConfigs": [{"Id": "COINS_REWARD", "Value": 100}]}]}})")};
    EnterWindow(events);
    const int coins = Coins();
    Tap("cell0_0");

    // The game is killed right after the strike, with no time for the reward to show. The first
    // opening shows the chest and has the 100 coins paid already. The chest is left untapped, and
    // the second opening must neither show it again nor pay more.
    for (const bool isDue : {true, false}) {
        Kill();
        BootWith(events);
        Tap("ColorBlastIndicator/button");
        Until("ColorBlastWindow");
        Run(1);
        EXPECT_EQ(IsShowing("OpenChestPopup"), isDue);
        EXPECT_EQ(Coins(), coins + 100);
    }
}

TEST_F(ColorBlastViews, AWindowThatOutlivesItsEventCanBeLeftAndSpendsNothing) {
    EnterWindow({Event(), NextEvent()});
    Give(Pink, 2);
    TapCells({"0_0", "1_0", "2_1"});
    Away(4 * Day);
    Run(4);
    // The checks below mean something only if the next event has taken over while the old window
    // is still open.
    ASSERT_EQ(Running()->Id(), "second");
    Give(Blue, 1);
    // Tile 2_0 takes a Blue hammer, and the player now has one. Neither the old board nor the
    // hammer's own button may spend it.
    TapCells({"2_0"});
    Tap("BlueHammer/button");
    EXPECT_EQ(Stored("BlueHammer"), 1);
    Tap("ColorBlastWindow/close");
    Until("MainScreen");
}

TEST_F(ColorBlastViews, OnlyAWonLevelPaysItsHammersWhichThenFlyToTheIndicator) {
    // Starts a level and takes three Pink and two Blue hammers. How the level ends is left to the
    // caller, since that decides whether they are paid.
    const auto collectHammers = [this] {
        Do("start");
        Run(3);
        Take({"ColoredHammer_Pink", "ColoredHammer_Blue", "ColoredHammer_Pink", "ColoredHammer_Blue",
              "ColoredHammer_Pink"});
        Run(2);
    };
    SetLevel({{"apple", 3}}, {}, 10);
    EnterWindow();
    Ready();
    collectHammers();
    Do("play idle");
    Ready();
    // The level was left without a win, so only the event's gift is there.
    EXPECT_EQ(Stored("PinkHammer"), 1);

    int arrivals = 0;
    Helmsa::Lifetime counting;
    // Subscribed only after the level that was not won. Each hammer that reaches the event's
    // indicator adds 1, and rewards bound elsewhere add 0.
    Get<IProceduralAnimationService>().RewardReachTarget.Add(
        counting, [&](ContainerType container) { arrivals += container == ContainerType::ColorBlast; });
    collectHammers();
    Do("play win");
    Ready();
    // The gift and three collected make 4 Pink, with 2 Blue beside them. Hence 5 arrivals, and 6
    // on the badge.
    EXPECT_EQ(Stored("PinkHammer"), 4);
    EXPECT_EQ(Stored("BlueHammer"), 2);
    EXPECT_EQ(arrivals, 5);
    EXPECT_EQ(TextOf("ColorBlastIndicator/badge"), "6");
}

} // namespace
} // namespace Corvantis::Tessary
