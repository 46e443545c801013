// The win streak through real levels, and its panel.
#include "core/storage/storage_model.h"
#include "drive/ui_survey.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "models/game/game_service.h"
#include "models/levels/levels.h"
#include "models/win_rush/win_rush.h"
#include "support/level_test.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

// Plays real levels with the win streak kept under the store's RUSH_STREAK key, and checks the
// boosts that it puts on the board and the numbers that its panel and popup show. A test first
// stands at a level and changes the store or the configuration, then gets the game going with
// Ready or BootIntoPlay. From there the streak grows either by winning a level shrunk to one match
// or by a direct call of UpgradeStreak. What was kept is then read back from the store, and what
// is shown is read from the nodes on screen.
class WinRushTest : public LevelTest {
protected:
    /// The first level with a streak.
    static constexpr int OpenLevel = 18;

    int Stored() { return Get<IStorageModel>().LoadInt("RUSH_STREAK"); }

    void StartLevel() {
        Await(Get<IGameService>().StartGameOnCurrentLevel(true));
        Ready();
    }

    /// No text smaller than the kit's captions, no boost's count on its icon, and no count of a boost that will not
    /// come. Answers how many counts it saw.
    int ExpectReadable(std::string_view view) {
        // The floor is 32 units on a screen 1080 wide and shrinks with the screen: at 540 wide it
        // is 16 pixels.
        const float smallest = 32 * GetWorld().ScreenSize().x / 1080;
        int counts = 0;
        for (const UiNode& ui : SurveyUi(GetWorld())) {
            Engine::Label* label = ui.Label();
            if (!label || !ui.Path.starts_with(view))
                continue;
            // The font size is in the node's own units, so it is scaled by how large the node is
            // drawn: one 200 wide and drawn 100 wide gives 0.5, and a font of 32 counts as 16.
            const float scale = Engine::ScreenRect(*ui.Node).Width() / ui.Node->Size().x;
            EXPECT_GE(label->GetLayout().FontSize * scale, smallest - 0.01f) << ui.Path;
            EXPECT_NE(label->Text(), "x0") << ui.Path;
            const Engine::Node* icon = ui.Node->Parent()->Find("icon");
            // A label is taken for a boost's count by its name and by an "icon" beside it; the
            // others are held to the size and the "x0" rule alone.
            if (!icon || (ui.Node->Name() != "count" && ui.Node->Name() != "bonus"))
                continue;
            ++counts;
            EXPECT_FALSE(ui.Bounds.Overlaps(Engine::ScreenRect(*icon))) << ui.Path;
        }
        return counts;
    }

    // Gives each level from OpenLevel on a goal of three apples and an empty field, so that one
    // match wins it. Both variants are patched, so it does not matter which of them is played.
    void PlayTinyLevels(int count) {
        StandAt(OpenLevel);
        Do("set DiscoBallActivate 1");
        Do("set DiscoBallMergeIncrease 1");
        for (int level = OpenLevel; level < OpenLevel + count; ++level)
            for (const char* variant : {"easy", "normal"})
                Do(fmt::format(R"(patch Levels/levels_base/{}/level{} {{"goal": [{{"id": "apple", "count": 3}}],)"
                               R"( "field": []}})",
                               variant, level));
        Ready();
    }
};

TEST_F(WinRushTest, WinsInARowBringBoostsAndLeavingALevelEndsTheRun) {
    PlayTinyLevels(6);
    // Each pair is the boosts at a level's start and the streak stored after its win. The boosts
    // equal the streak of the row before, and the last two rows show both staying at 3.
    for (const auto& [boosts, streak] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 3}, {3, 3}}) {
        Run(1);
        EXPECT_EQ(CountItems(ClockItemId), boosts);
        EXPECT_EQ(CountItems(LightningItemId), boosts);
        Take({"apple", "apple", "apple"});
        Until("WinPopup");
        EXPECT_EQ(Stored(), streak);
        StartLevel();
    }
    // Five of the six patched levels are won by now; the sixth is left unfinished with a streak of
    // 3 behind it.
    Run(1);
    Kill();
    EXPECT_EQ(Stored(), 0);
}

// A damaged store may hold any number; a billion wins in a row would make a billion boosts.
TEST_F(WinRushTest, AStoredStreakOutOfRangeCountsAsTheNearestOneThatCanBe) {
    for (const auto& [stored, boosts] : {std::pair{50, 3}, {-7, 0}}) {
        StandAt(OpenLevel);
        Do(fmt::format("set RUSH_STREAK {}", stored));
        BootIntoPlay();
        Run(1);
        EXPECT_EQ(CountItems(ClockItemId), boosts) << stored;
        EXPECT_EQ(CountItems(LightningItemId), boosts) << stored;
        Restart();
    }
}

TEST_F(WinRushTest, ItOpensOneLevelAfterTheLaterBoost) {
    StandAt(OpenLevel - 1);
    Do("set RUSH_STREAK 2");
    BootIntoPlay();
    // At level 17 a win must leave the stored 2 alone; one level on, the same call in the same run
    // makes it 3.
    Get<IWinRushService>().UpgradeStreak();
    EXPECT_EQ(Stored(), 2);

    Await(Get<ILevelService>().SwitchToNextLevel());
    Get<IWinRushService>().UpgradeStreak();
    EXPECT_EQ(Stored(), 3);
}

TEST_F(WinRushTest, ThePanelShowsTheStreakAndItsPopupLeadsBack) {
    StandAt(OpenLevel);
    Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
    Do("set RUSH_STREAK 1");
    Ready();
    // The streak was set to 1, so this makes the 2 of the "2/3" below.
    Get<IWinRushService>().UpgradeStreak();

    Tap("MainScreen/play");
    Until("PlayStartPopup");
    EXPECT_EQ(TextOf("streak/progress"), "2/3");
    EXPECT_EQ(Get<IWinRushModel>().LastSeenStreak(), 2);

    Tap("streak/info");
    Tap("WinRushInfo/close");
    Until("PlayStartPopup");
}

TEST_F(WinRushTest, ThePanelAndItsPopupReadAtPhoneSizeWithAndWithoutAStreak) {
    Options.ScreenSize = {540, 1080};
    StandAt(OpenLevel);
    Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
    Ready();
    for (const bool hasStreak : {false, true}) {
        if (hasStreak)
            Get<IWinRushService>().UpgradeStreak();
        Tap("MainScreen/play");
        Until("PlayStartPopup");
        Run(1);
        // Without a streak there must be no count at all, since an "x0" fails in ExpectReadable; a
        // streak of one shows a count for each of its two boosts.
        EXPECT_EQ(ExpectReadable("PlayStartPopup"), hasStreak ? 2 : 0);
        Tap("streak/info");
        Until("WinRushInfo");
        Run(1);
        // The three steps' two boosts each, and the streak's own two.
        EXPECT_EQ(ExpectReadable("WinRushInfo"), hasStreak ? 8 : 6);
        Tap("WinRushInfo/close");
        Until("PlayStartPopup");
        Tap("PlayStartPopup/close");
        Until("MainScreen");
        Ready();
    }
}

} // namespace
} // namespace Corvantis::Tessary
