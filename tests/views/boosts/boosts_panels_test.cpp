// Using, choosing and buying boosts by taps.
#include "core/config/coins_config.h"
#include "drive/ui_survey.h"
#include "models/boosts/boosts.h"
#include "models/coins/coins.h"
#include "models/coins/coins_purchases.h"
#include "models/game_field/game_field_service.h"
#include "models/pregame_boosts/pregame_boosts.h"
#include "models/rewards/rewards.h"
#include "support/economy_fixture.h"

namespace Corvantis::Tessary {
namespace {

// The tests differ mainly in where the magnet unlocks relative to `QuietLevel`, the level being
// played: one above locks it, the same level makes it free, and one below makes it an ordinary
// boost that uses up stock.
class BoostsPanelTest : public EconomyTest {
protected:
    void PlayWithMagnetFrom(int level) {
        const Json magnet{{"boostType", "Magnet"}, {"unlockedFrom", level}, {"initialCount", 3}, {"cooldown", 5}};
        // The fan has no initial count, so it starts at none and a tap on it opens the offer.
        const Json boosters{
            magnet, {{"boostType", "Back"}, {"initialCount", 3}}, {{"boostType", "Fan"}}, {{"boostType", "Freeze"}}};
        Do("patch Config/GlobalConfig " + Json{{"boosters", boosters}}.dump());
        Do("set MagnetTutorial 1");
        Play({{"apple", 12}});
        // Subscribed once the level is running, so `Uses` counts from the start of play.
        Get<IBoostsService>().BoostUsed.Add(Helmsa::Scope(), [this] { ++Uses; });
    }

    // Read from the model, so the tests hold when the configured price changes.
    int FanPrice() { return Get<ICoinsPurchaseModel>().GetPurchase("FAN").Item(0).Price; }

    void OfferFansWith(int spareCoins) {
        PlayWithMagnetFrom(QuietLevel + 1);
        // Adds the difference, which may be negative, to reach an exact balance. With a price of
        // 11, 500 coins in store and `spareCoins` of -1, it adds 11 - 1 - 500 = -490 and leaves
        // 10.
        Get<ICoinsService>().AddCoins(FanPrice() + spareCoins - Stored("COINS_AMOUNT"));
        Tap("row/fan");
        Until("BuyResources");
    }

    int Uses = 0;
};

TEST_F(BoostsPanelTest, ALockedBoostIgnoresTaps) {
    PlayWithMagnetFrom(QuietLevel + 1);
    GetDriver().Tap("row/magnet");
    Run(1);
    EXPECT_EQ(Uses, 0);
    EXPECT_EQ(TextOf("magnet/locked"), "Lvl 2");
}

TEST_F(BoostsPanelTest, ABoostIsFreeOnItsOwnLevelEvenWithoutStock) {
    // The stored zero stands, although the config gives an initial count of 3.
    Do("set Magnet_BOOST_COUNT 0");
    PlayWithMagnetFrom(QuietLevel);
    Tap("row/magnet");
    EXPECT_EQ(Uses, 1);
    EXPECT_EQ(Stored("Magnet_BOOST_COUNT"), 0);
    EXPECT_FALSE(IsVisible("magnet/unlocked/plus"));
}

TEST_F(BoostsPanelTest, OnlyAUseThatActsIsPaidFor) {
    PlayWithMagnetFrom(QuietLevel - 1);
    Tap("row/undo");
    EXPECT_EQ(Stored("Back_BOOST_COUNT"), 3) << "nothing to undo";

    Tap("row/magnet");
    Run(3);
    // Three seconds into a cooldown of five, so the second tap costs nothing and the stock stays
    // at 3 - 1 = 2.
    Tap("row/magnet");
    EXPECT_EQ(Stored("Magnet_BOOST_COUNT"), 2) << "cooling down";
    EXPECT_EQ(Stored("Magnet_BOOST_MODE_COUNT"), 2);

    // Six seconds have now passed since the use and the cooldown is over, so only the stopped
    // level can be the reason for the refusal below.
    Run(3);
    Get<IGameFieldService>().SetPlaying(false);
    Get<IBoostsService>().UseBoost(BoostType::Magnet);
    EXPECT_EQ(Uses, 1) << "the level is not playing";
    // A boost that has run out offers no more either: over a won level the offer would keep the win popup away.
    GetDriver().Tap("row/fan");
    Run(1);
    EXPECT_FALSE(IsShowing("BuyResources"));
}

TEST_F(BoostsPanelTest, ExactlyThePriceBuysAPack) {
    OfferFansWith(0);
    EXPECT_EQ(LastParam("ingame_get_more_pressed", "type"), "fan");
    Tap("buy");
    // The second tap lands while the popup is closing. If it counted, there would be six fans, or
    // the store would open for want of coins; the checks below rule out both.
    GetDriver().Tap("buy");
    Run(1);

    EXPECT_FALSE(IsShowing("BuyResources"));
    EXPECT_EQ(Stored("COINS_AMOUNT"), 0);
    EXPECT_EQ(Stored("Fan_BOOST_COUNT"), 3);
    // The earlier event names the boost, "fan"; this one carries the id of the purchase, "FAN".
    EXPECT_EQ(LastParam("ingame_get_more_bought", "type"), "FAN");
    EXPECT_TRUE(EventsNamed("no_coins_store_shown").empty());
}

TEST_F(BoostsPanelTest, OneCoinLessBuysNothing) {
    OfferFansWith(-1);
    Tap("buy");
    EXPECT_EQ(Stored("Fan_BOOST_COUNT"), 0);
    EXPECT_EQ(LastParam("no_coins_store_shown", "level_num"), "1");
}

TEST_F(BoostsPanelTest, AnAdGivesOneBoostAndItsRevealClosesThePopup) {
    OfferFansWith(0);
    Tap("ad/button");
    Ads().Showing.Success(true);
    // The boost is credited as soon as the ad reports success, before its reveal has been tapped
    // away.
    EXPECT_EQ(Stored("Fan_BOOST_COUNT"), 1);

    Run(1);
    Do("tap 540 1080");
    EXPECT_TRUE(RunUntil([&] { return !IsShowing("BuyResources"); }, 2));
}

TEST_F(BoostsPanelTest, TheStoreLeadsBackToTheLatestBoostOffered) {
    // The magnet is offered first, so that an older offer exists which the store could wrongly
    // lead back to.
    Do("set Magnet_BOOST_COUNT 0");
    PlayWithMagnetFrom(QuietLevel - 1);
    Tap("row/magnet");
    Until("BuyResources");
    Run(0.5);
    const std::string magnetTitle = TextOf("BuyResources/title");
    Tap("BuyResources/close");
    Run(1);

    // One coin below the price, so that "buy" opens the store instead of completing the purchase.
    Get<ICoinsService>().AddCoins(FanPrice() - 1 - Stored("COINS_AMOUNT"));
    Tap("row/fan");
    Until("BuyResources");
    Run(0.5);
    const std::string fanTitle = TextOf("BuyResources/title");
    // Without this, equal titles would let the last check pass whichever boost came back.
    EXPECT_NE(fanTitle, magnetTitle);
    Tap("buy");
    Until("Store");
    Tap("Store/close");
    Until("BuyResources");
    Run(0.5);
    EXPECT_EQ(TextOf("BuyResources/title"), fanTitle);
}

TEST_F(BoostsPanelTest, AModeBringsItsOwnStockAndPricesAndSkipsAnUnknownBooster) {
    // The unknown booster comes first in the list, so the magnet's count also shows that reading
    // goes on after it.
    Do(R"(remote {"GameModeConfig": {"ModeType": "classic_easy", "EasyGameModeConfig": {"BoostersConfig": [)"
       R"({"BoosterType": "Kite", "BoosterCount": 1}, {"BoosterType": "Magnet", "BoosterCount": 7}], )"
       R"("Prices": [{"Id": "FAN", "Prices": [11]}]}}})");
    ExpectLog("unknown booster: Kite");
    PlayWithMagnetFrom(QuietLevel + 1);

    // The global config locks the magnet on this level, yet the tap works: the mode's own list
    // makes it available, and its stock falls from 7 to 6.
    Tap("row/magnet");
    EXPECT_EQ(Stored("Magnet_BOOST_MODE_COUNT"), 6);
    EXPECT_EQ(FanPrice(), 11);
}

// Whatever the mode, its prices need an easy section in the record beside it, even an empty one.
struct ModePrices : BoostsPanelTest, testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(ModePrices, NeedAnEasySection) {
    const auto [easySection, isApplied] = GetParam();
    // The section is spliced in as text and brings its own trailing comma, so the record stays
    // valid JSON when the section is left out.
    Do(std::string(R"(remote {"GameModeConfig": {"ModeType": "classic", )") + easySection +
       R"("ClassicGameModeConfig": {"BoostersConfig": [{"BoosterType": "Magnet", "BoosterCount": 7}], )"
       R"("Prices": [{"Id": "FAN", "Prices": [11]}]}}})");
    Launch(QuietLevel + 1);
    const auto& configured = Get<ICoinsEconomyConfigModel>()->PurchaseConfigs;
    const int configuredPrice = std::ranges::find(configured, "FAN", &PurchaseConfig::Id)->Prices.at(0);
    // If the configured price were 11 too, the two cases could not be told apart.
    ASSERT_NE(configuredPrice, 11);
    EXPECT_EQ(FanPrice(), isApplied ? 11 : configuredPrice);
}

INSTANTIATE_TEST_SUITE_P(BoostsPanelTest, ModePrices,
                         testing::Values(std::pair("", false), std::pair(R"("EasyGameModeConfig": {}, )", true)));

// Lightning starts with no stock and the clock with three, so a tap on the one leads to the shop
// and a tap on the other selects it. `SetUp` has already launched the game when a test begins, so
// a test that needs another config must restart first.
class PregameBoostsPanelTest : public EconomyTest {
protected:
    void SetUp() override {
        Do(R"(patch Config/GlobalConfig {"pregameBoostsConfig": {"rememberSelection": false, "boosts": [)"
           R"({"boostType": "Lightning", "value": 3}, {"boostType": "Clock", "value": 30, "initialCount": 3}]}})");
        Do("set MagnetTutorial 1");
        Launch(3);
    }

    float SecondsGainedAtTheStart() {
        RunUntil([&] { return Do("state")["playing"].get<bool>(); });
        // Must be read as play begins, since time added earlier would go unseen. With 120 seconds
        // left and a gain of 30, three seconds later 147 are left, and 147 - 120 + 3 = 30.
        const float before = Do("state")["timeLeft"];
        Run(3);
        return Do("state")["timeLeft"].get<float>() - before + 3;
    }
};

TEST_F(PregameBoostsPanelTest, AChosenClockAddsItsTimeOnce) {
    Tap("MainScreen/play");
    Tap("row/clock");
    Run(0.1);
    Engine::Node& clock = *FindUi(GetWorld(), "row/clock").Node;
    EXPECT_TRUE(clock.Find("check")->IsActive());
    EXPECT_TRUE(clock.Find("counter")->IsActive());
    // Choosing the clock does not spend it: the counter still says 3, and the stock drops to 2
    // only once the level has started.
    EXPECT_EQ(TextOf("row/clock/counter"), "3");
    Tap("PlayStartPopup/play");

    EXPECT_NEAR(SecondsGainedAtTheStart(), 30, 1);
    EXPECT_EQ(Stored("Clock_PREGAME_BOOST_COUNT"), 2);
    EXPECT_FALSE(Get<IPregameBoostsModel>().GetBoostState(PregameBoostType::Clock).Value());
}

TEST_F(PregameBoostsPanelTest, AnInfiniteClockFiresUnchosenAndCostsNothing) {
    // The clock is never tapped below, so the gain can come only from the infinite reward, and the
    // stock stays at 3.
    Get<IRewardsService>().CollectReward({RewardIds::InfinityClock, 3600});
    Tap("MainScreen/play");
    Tap("PlayStartPopup/play");

    EXPECT_NEAR(SecondsGainedAtTheStart(), 30, 1);
    EXPECT_EQ(Stored("Clock_PREGAME_BOOST_COUNT"), 3);
}

TEST_F(PregameBoostsPanelTest, EachClosingBringsBackThePopupBeforeItAndTheFirstBringsNothing) {
    // Takes away every coin, so that "buy" must lead on to the store and the chain of popups
    // reaches its full depth.
    Get<ICoinsService>().AddCoins(-Stored("COINS_AMOUNT"));
    Tap("MainScreen/play");
    Tap("row/lightning");
    Until("BuyResources");
    Run(0.5);
    const std::string title = TextOf("BuyResources/title");
    Tap("buy");
    Until("Store");

    Tap("Store/close");
    Until("BuyResources");
    Run(0.5);
    EXPECT_EQ(TextOf("BuyResources/title"), title);
    Tap("BuyResources/close");
    Until("PlayStartPopup");
    Tap("PlayStartPopup/close");
    Run(2);
    // The layer disappears from the state once no popup is left on it.
    EXPECT_FALSE(Do("state")["views"].contains("PopupLayer"));
}

// The count shows unless the boost is infinite, even at none; only an infinite boost refuses taps, a locked one too
// takes them.
TEST_F(PregameBoostsPanelTest, EachButtonShowsItsCountItsLockAndItsInfinity) {
    // The new unlock level and the clock without initial stock replace what `SetUp` configured,
    // and the launch after the patch picks them up.
    Restart();
    Do(R"(patch Config/GlobalConfig {"pregameBoostsConfig": {"rememberSelection": false, "boosts": [)"
       R"({"boostType": "Lightning", "value": 3, "unlockLevel": 9}, {"boostType": "Clock", "value": 30}]}})");
    Launch(3);
    Get<IRewardsService>().CollectReward({RewardIds::InfinityClock, 3600});
    Tap("MainScreen/play");
    Run(0.5);
    struct Case {
        const char* Boost;
        bool Locked, Infinity, Counter, Plus, Interactable;
    };
    for (const auto& [boost, locked, infinity, counter, plus, interactable] :
         {Case{"lightning", true, false, true, true, true}, Case{"clock", false, true, false, false, false}}) {
        Engine::Node& button = *FindUi(GetWorld(), std::string("row/") + boost).Node;
        // `IsActiveSelf` reads the node's own flag, so a hidden parent does not disturb the
        // result.
        EXPECT_EQ(button.Find("locked")->IsActiveSelf(), locked) << boost;
        EXPECT_EQ(button.Find("unlocked")->IsActiveSelf(), !locked) << boost;
        EXPECT_EQ(button.Find("infinity")->IsActiveSelf(), infinity) << boost;
        EXPECT_EQ(button.Find("counter")->IsActiveSelf(), counter) << boost;
        EXPECT_EQ(button.Find("plus")->IsActiveSelf(), plus) << boost;
        EXPECT_FALSE(button.Find("check")->IsActiveSelf()) << boost;
        EXPECT_EQ(button.Get<Engine::Button>()->IsInteractable(), interactable) << boost;
    }
    EXPECT_EQ(FindUi(GetWorld(), "row/lightning").Node->Find("counter")->GetInChildren<Engine::Label>()->Text(), "0");
}

TEST_F(PregameBoostsPanelTest, BuyingAnEmptyBoostLeadsBackToThePlayPopup) {
    Tap("MainScreen/play");
    Tap("row/lightning");
    Until("BuyResources");
    Tap("buy");
    Until("PlayStartPopup");

    // A pack holds three, bought from none. The purchase leads back to the play popup without
    // starting the level.
    EXPECT_EQ(Stored("Lightning_PREGAME_BOOST_COUNT"), 3);
    EXPECT_EQ(LastParam("pregame_get_more_bought", "type"), "PREGAME_LIGHTNING");
}

} // namespace
} // namespace Corvantis::Tessary
