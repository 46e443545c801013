// A level from its start to its end: won, lost and left.
#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "drive/level/level_bot.h"
#include "models/game/game_model.h"
#include "models/game/game_service.h"
#include "models/game_field/game_field_service.h"
#include "models/items/items_model.h"
#include "models/lives/lives.h"
#include "models/stars/stars.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

using Ids = std::vector<std::string>;

// The tests play levels through the driver's commands and the game's services, then judge them by
// the views on screen, the logged events and the values in the models. A test lays out its level
// first, takes items or lets the driver's bot play, and then runs the clock, since popups and some
// events come only after a delay. The two helpers belong together: FillStash takes items that
// PlayMixedLevel put on the field.
class LevelRun : public LevelTest {
protected:
    void PlayMixedLevel() { Play({{"apple", 3}}, {{"duck", 3}, {"car", 3}, {"star", 3}, {"ball", 3}}); }
    // Two ducks, two cars, two stars and a ball make seven items with no three alike, so the last
    // one fills the bar and loses the level.
    void FillStash() { Take({"duck", "duck", "car", "car", "star", "star", "ball"}); }
};

TEST_F(LevelRun, TheFirstLevelIsAGridWithAKindInEachRowAndWinningItReturnsTheLife) {
    StandAt(0);
    BootIntoPlay();
    // Read while the level runs, so the win at the end must show one life more than this count.
    const int livesInPlay = Get<ILivesModel>().Lives().Value();
    EXPECT_EQ(Do("get WasGameClosed")["value"], 1);

    const std::vector<SeenItem> items = LookAtField(GetDriver().GetGame());
    ASSERT_EQ(items.size(), 9u);
    for (size_t i = 0; i < items.size(); ++i) {
        // Integer division gives the first item of the row and the remainder gives the item of the
        // first row in the same column: item 7 is compared with item 6 for its kind and z, and
        // with item 1 for its x.
        EXPECT_EQ(items[i].Id, items[i / 3 * 3].Id);
        EXPECT_NEAR(items[i].Position.z, items[i / 3 * 3].Position.z, 0.5);
        EXPECT_NEAR(items[i].Position.x, items[i % 3].Position.x, 0.5);
    }

    EXPECT_EQ(Do("play win"), (Json{{"result", "won"}, {"taps", 9}}));
    Until("CongratulationsView");
    Until("WinPopup");
    EXPECT_EQ(EventsNamed("level_win_0").size(), 1u);
    EXPECT_EQ(LastParam("level_action", "type"), "win");
    EXPECT_EQ(Get<ILivesModel>().Lives().Value(), livesInPlay + 1);
    EXPECT_EQ(Do("get WasGameClosed")["value"], 0);
}

TEST_F(LevelRun, AThirdAlikeJoinsItsPairAndLeavesAtOnce) {
    PlayMixedLevel();
    Take({"car", "duck", "duck", "star"});
    EXPECT_EQ(Stashed(), (Ids{"car", "duck", "duck", "star"}));
    Take({"duck"});
    // The triple has left the stash before any further time is run; its sound and the removal of
    // the items are checked two seconds later.
    EXPECT_EQ(Stashed(), (Ids{"car", "star"}));
    Run(2);
    EXPECT_EQ(CountSound("Merge"), 1);
    EXPECT_EQ(CountItems("duck"), 0);
}

TEST_F(LevelRun, TheSeventhItemLosesUnlessItMakesATriple) {
    PlayMixedLevel();
    // The seventh item is the third duck, so three leave and four stay. The ball, ball and apple
    // below bring the stash back to seven, this time without a triple.
    Take({"duck", "duck", "car", "car", "star", "star", "duck"});
    Run(2);
    ASSERT_TRUE(IsPlaying(GetDriver()));

    Take({"ball", "ball", "apple"});
    EXPECT_FALSE(IsPlaying(GetDriver()));
    // The event comes about a second after the loss: it is absent after 0.9 seconds and present
    // after 1.1.
    Run(0.9);
    EXPECT_TRUE(EventsNamed("level_failed").empty());
    Run(0.2);
    EXPECT_EQ(LastParam("level_failed", "type"), "bar_full");
    Until("LoseOffer");
    // Only a loss by time raises this count; the test of the time running out expects 1 here.
    EXPECT_EQ(Get<IGameModel>().LoseByTimeCount(), 0);
}

TEST_F(LevelRun, TimeStandsUnderAPopupRunsOutAndCanBeBought) {
    Play({{"apple", 3}}, {{"duck", 3}}, 5);
    Take({"duck"});
    Away(1);
    Until("PausePopup");
    const float paused = TimeLeft();
    Run(3);
    // The comparison is exact because not even one frame may be taken off under the popup.
    EXPECT_EQ(TimeLeft(), paused);

    Do("close PopupLayer");
    Until("LoseOffer");
    EXPECT_EQ(LastParam("level_failed", "type"), "time_finished");
    EXPECT_EQ(Get<IGameModel>().LoseByTimeCount(), 1);

    Tap("LoseOffer/buy");
    ASSERT_TRUE(RunUntil([&] { return IsPlaying(GetDriver()) && !IsShowing("LoseOffer"); }));
    // The level began with five seconds, so more than five can only come from the purchase. The
    // duck taken before the loss is still in the stash.
    EXPECT_GT(TimeLeft(), 5);
    EXPECT_EQ(Stashed(), Ids{"duck"});
    EXPECT_EQ(Do("play win")["result"], "won");
}

class LevelStars : public LevelTest, public testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(LevelStars, FollowTheShareOfTimeLeft) {
    const auto [timeLeft, stars] = GetParam();
    Do(R"(patch Config/GlobalConfig {"levelCompletionConfig": {"starsThresholds": [0.25, 0.5]}})");
    Play({{"apple", 3}});
    // Frozen first, so that the share set on the next line stays the same while the bot takes the
    // items.
    Field().SetTimeFrozen(true);
    Field().SetLeftTime(timeLeft);
    Do("play win");
    EXPECT_EQ(Get<IStarsModel>().TotalStars().Value(), stars);
}

// The values sit around the thresholds of a level of 120 seconds: 60 is exactly the share 0.5 and
// earns both stars, 59.9 falls just short of it, and 29 is below the 30 that one star needs.
INSTANTIATE_TEST_SUITE_P(, LevelStars, testing::Values(std::pair(60.0f, 2), std::pair(59.9f, 1), std::pair(29.0f, 0)));

TEST_F(LevelRun, TheLastTripleWinsEvenIfTimeRunsOutWhileItFlies) {
    Play({{"apple", 3}});
    Take({"apple", "apple"});
    // Set only after two apples are taken, so that the short time covers the last one alone.
    Field().SetLeftTime(0.1f);
    Take({"apple"});
    Until("WinPopup");
    EXPECT_TRUE(EventsNamed("level_failed").empty());
}

TEST_F(LevelRun, QuittingStopsTheLoseSequence) {
    PlayMixedLevel();
    FillStash();
    const auto quit = Get<IGameService>().QuitGame();
    // A second call made while the first quit is still under way must give back that same quit.
    EXPECT_EQ(Get<IGameService>().QuitGame(), quit);
    Await(quit);
    Run(2);
    EXPECT_TRUE(IsShowing("MainScreen"));
    EXPECT_FALSE(IsShowing("LoseOffer"));
    EXPECT_EQ(LastParam("level_action", "type"), "exit");

    // A new level lost in the same way must still reach its offer, so the quit stopped only the
    // sequence of the old level.
    ASSERT_TRUE(Await(Get<IGameService>().StartGameOnCurrentLevel(true)));
    Run(1);
    FillStash();
    Until("LoseOffer");
}

TEST_F(LevelRun, QuittingStopsTheWinSequenceAndKeepsTheWin) {
    PlayMixedLevel();
    Do("play win");
    Await(Get<IGameService>().QuitGame());
    // The wait is expected to run its full four seconds without either view, while the level
    // number has moved on.
    EXPECT_FALSE(RunUntil([&] { return IsShowing("CongratulationsView") || IsShowing("WinPopup"); }, 4));
    EXPECT_EQ(Do("state")["level"], QuietLevel + 1);
}

TEST_F(LevelRun, AWinThatCannotBeSavedIsCelebratedWithAWarningAndAQuitSaysThatItIsLost) {
    PlayMixedLevel();
    // The disk fills before the win, so the win exists in memory only and the start after the kill
    // is back on the same level.
    Do("disk full");
    Do("play win");
    Until("ToastMessage");
    EXPECT_FALSE(IsShowing("CongratulationsView"));
    EXPECT_EQ(TextOf("ToastMessage/text"), "Progress cannot be saved: the device is out of space");
    Until("WinPopup");

    EXPECT_EQ(GetDriver().Quit(), "Progress since the device ran out of space could not be saved.");
    Kill();
    BootIntoPlay();
    EXPECT_EQ(Do("state")["level"], QuietLevel);
    ExpectLog("Could not write");
}

TEST_F(LevelRun, AQuitThatFailedCanBeTriedAgain) {
    PlayMixedLevel();
    Helmsa::Lifetime broken;
    // The handler throws when the level stops playing, which makes the quit fail halfway. Its
    // lifetime is ended before the second quit, which then has to finish the work.
    Field().IsPlaying().Bind(broken, [](bool) { throw std::runtime_error("broken"); }, false);
    EXPECT_ANY_THROW(Await(Get<IGameService>().QuitGame()));
    broken.End();
    Await(Get<IGameService>().QuitGame());
    EXPECT_TRUE(IsShowing("MainScreen"));
}

TEST_F(LevelRun, AReleaseCutShortDoesNotBlockTheNextWin) {
    PlayMixedLevel();
    Take({"duck", "duck", "duck"});
    // Lost directly after the triple was taken, with no time run in between.
    Get<IGameService>().LoseGame();
    Do("close GameLayer");
    ASSERT_TRUE(Await(Get<IGameService>().StartGameOnCurrentLevel(true)));
    EXPECT_EQ(Do("play win")["result"], "won");
}

// The field may still show them after the level, and another try wants them again; the main screen shows none.
TEST_F(LevelRun, ALevelsItemsStayForAnotherTryAndGoWhenTheMainScreenOpens) {
    PlayMixedLevel();
    const std::string prefab = AssetPaths::ItemPrefabPath(Get<IItemsModel>().GetItem("duck"));
    const auto isHeld = [&] { return Get<IAssetsModel>().TryGetCachedAsset<Engine::ItemPrefab>(prefab) != nullptr; };
    Get<IGameService>().LoseGame();
    EXPECT_TRUE(isHeld());
    EXPECT_NE(Get<IGameModel>().GetMesh("duck"), nullptr);

    ASSERT_TRUE(Await(Get<IGameService>().StartGameOnCurrentLevel(true)));
    Run(1);
    Await(Get<IGameService>().QuitGame());
    ASSERT_TRUE(IsShowing("MainScreen"));
    EXPECT_FALSE(isHeld());
    EXPECT_EQ(Get<IGameModel>().GetMesh("duck"), nullptr);
    ExpectLog("No mesh for duck");
}

TEST_F(LevelRun, WithoutALifeNothingStartsEvenUnchecked) {
    PlayMixedLevel();
    Get<IGameService>().LoseGame();
    // The call in the condition does the work: it takes lives until none is left.
    while (Get<ILivesService>().TryRemoveLive()) {
    }
    EXPECT_FALSE(Await(Get<IGameService>().StartGameOnCurrentLevel(false)));
    EXPECT_EQ(Do("get WasGameClosed")["value"], 0);
}

TEST_F(LevelRun, AnIdInBothListsIsOnTheFieldInFull) {
    Play({{"apple", 3}}, {{"apple", 6}});
    // The counts of the two lists add up: 3 + 6 = 9.
    EXPECT_EQ(CountItems("apple"), 9);
}

TEST_F(LevelRun, TheBotLosesAHeapOnPurposeAndDigsThroughItInEarnest) {
    // Sixteen entries of nine make 144 items.
    Play({{"?", 9}, {"?", 9}}, std::vector<ItemCount>(14, {"?", 9}), 300);
    EXPECT_EQ(Do("play fill")["result"], "lost");
    Until("LoseOffer");
    Await(Get<IGameService>().QuitGame());
    Do("start");
    EXPECT_EQ(Do("play win")["result"], "won");
}

} // namespace
} // namespace Corvantis::Tessary
