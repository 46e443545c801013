// Getting lives through the counter and its popup, and the watch-ad button in it.
#include "drive/ui_survey.h"
#include "models/lives/lives.h"
#include "support/economy_fixture.h"

namespace Corvantis::Tessary {
namespace {

class OutOfLivesPopupTest : public EconomyTest {
protected:
    // Lives, coins and the price are all in place before the launch, and the sums in the tests
    // rest on them: 500 coins less one refill at 200 leaves 300.
    void OpenAtTwoLives() {
        Do("set LIVES_AMOUNT 2");
        Do("set COINS_AMOUNT 500");
        Do(R"(patch Config/GlobalConfig {"coinsEconomyConfig": {"purchaseConfigs": [{"id": "REFILL_LIVES", "price": [200]}]}})");
        Launch(2);
        Tap("LivesCounter/button");
        Until("OutOfLivesPopup");
    }

    // Gives the popup two seconds to go. Where it is expected to stay, the whole two seconds are
    // run before this returns false.
    bool Closes() {
        return RunUntil([&] { return !IsShowing("OutOfLivesPopup"); }, 2);
    }
};

TEST_F(OutOfLivesPopupTest, AnAdGivesOneLifeOnlyWhenItIsWatchedToTheEnd) {
    OpenAtTwoLives();
    Tap("ad/button");
    // An ad that ends without success must leave both the popup and its button in place, or the
    // second tap below would have nothing to hit.
    Ads().Showing.Success(false);
    EXPECT_FALSE(Closes());

    Tap("ad/button");
    Ads().Showing.Success(true);
    EXPECT_TRUE(Closes());
    EXPECT_EQ(Stored("LIVES_AMOUNT"), 3);
    EXPECT_EQ(LastParam("ad_reward_granted", "type"), "lives");
    EXPECT_EQ(LastParam("ad_reward_granted", "item_id"), "single_live");
}

TEST_F(OutOfLivesPopupTest, TheRefillIsPaidOnceAndLeavesACounterThatIgnoresTaps) {
    OpenAtTwoLives();
    Tap("buy");
    // A second tap straight after the first. Were both charged, the balance would end at 100 and
    // not at 300.
    GetDriver().Tap("buy");
    EXPECT_TRUE(Closes());
    Run(1);
    EXPECT_EQ(Stored("LIVES_AMOUNT"), 5);
    EXPECT_EQ(Stored("COINS_AMOUNT"), 300);
    EXPECT_EQ(TextOf("CoinsCounter"), "300");

    Tap("LivesCounter/button");
    Run(1);
    EXPECT_FALSE(IsShowing("OutOfLivesPopup"));
}

TEST_F(OutOfLivesPopupTest, LivesThatRefilledMeanwhileAreNotChargedFor) {
    OpenAtTwoLives();
    // Brings the count from 2 to 5 behind the open popup, so the tap on buy finds nothing left to
    // refill: it closes the popup and takes no coins.
    Get<ILivesService>().AddLives(3);
    Tap("buy");
    EXPECT_TRUE(Closes());
    EXPECT_EQ(Stored("COINS_AMOUNT"), 500);
}

TEST_F(OutOfLivesPopupTest, TheAdButtonWaitsSixSecondsForAnAdAndThenGoesForGood) {
    OpenAtTwoLives();
    Ads().IsLoaded.SetValue(false);
    Run(2);
    // An ad that comes and goes at once starts the wait afresh. The spinner still shows 5.5
    // seconds later, though 7.5 have passed since the first loss.
    Ads().IsLoaded.SetValue(true);
    Ads().IsLoaded.SetValue(false);
    Run(5.5);
    EXPECT_TRUE(IsVisible("ad/spinner"));

    // Now 6.5 seconds after the second loss the button is gone, and an ad that loads later does
    // not bring it back.
    Run(1);
    Ads().IsLoaded.SetValue(true);
    Run(7);
    EXPECT_FALSE(IsVisible("ad/button"));
    EXPECT_EQ(EventsNamed("ad_reward_button_hidden").size(), 1u);
}

// Half a turn over about its upright for a whole one about its face, so that its face points back along its upright
// each time it has turned round: the one follows from the other, whenever it is looked at, and it never stops.
TEST_F(OutOfLivesPopupTest, TheSpinnerTurnsOverAsItTurnsRound) {
    OpenAtTwoLives();
    Ads().IsLoaded.SetValue(false);
    const Engine::Node& spinner = *FindUi(GetWorld(), "ad/spinner").Node;
    for (const double later : {0.0, 2.0}) {
        Run(later);
        double lowest = 1;
        for (int frame = 0; frame < 40; ++frame) {
            Run(1.0 / 60);
            const double facing = (spinner.LocalRotation() * Engine::Vec3(0, 0, 1)).z;
            const double upright = (spinner.LocalRotation() * Engine::Vec3(0, 1, 0)).y;
            // With the turn over at angle a, facing is cos a and upright is cos 2a, which equals
            // 2cos²a - 1. Edge on, facing is 0 and upright is -1.
            EXPECT_NEAR(upright, 2 * facing * facing - 1, 0.02) << frame;
            lowest = std::min(lowest, facing);
        }
        EXPECT_LT(lowest, -0.9) << "it turns over in half a second, " << later << " s on";
    }
}

// The main screen's header gains the avatar once the player has named themselves.
TEST_F(OutOfLivesPopupTest, ItsBalanceCoversTheMainScreensOwnWithOrWithoutTheAvatar) {
    for (const Engine::Vec2 screen : {Engine::Vec2(1080, 2340), {1536, 2048}})
        for (const bool isNamed : {false, true}) {
            Options.ScreenSize = screen;
            Restart();
            // Both values are written out, so neither pass depends on what the one before it
            // stored.
            Do(isNamed ? "set PlayerProfileHasBeenSet 1" : "set PlayerProfileHasBeenSet 0");
            OpenAtTwoLives();
            Run(1);
            const Engine::Rect own = FindUi(GetWorld(), "Lobby/CoinsCounter/button").Bounds;
            const Engine::Rect popup = FindUi(GetWorld(), "OutOfLivesPopup/CoinsCounter/button").Bounds;
            // The right edges are not compared, so the two counters may differ in width.
            EXPECT_NEAR(popup.Min.x, own.Min.x, 1) << screen.x << (isNamed ? " named" : "");
            EXPECT_NEAR(popup.Min.y, own.Min.y, 1) << screen.x << (isNamed ? " named" : "");
            EXPECT_NEAR(popup.Max.y, own.Max.y, 1) << screen.x << (isNamed ? " named" : "");
        }
}

} // namespace
} // namespace Corvantis::Tessary
