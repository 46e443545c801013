// When the three offers come, and how they end.
#include "core/history/sessions_history.h"
#include "models/offers/offers.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "support/store_test.h"

namespace Corvantis::Tessary {
namespace {

class OffersTest : public StoreTest {
protected:
    /// The third loss of this launch, by time.
    void LoseIntoRelaxOffer() {
        PatchConfig(R"({"relaxModeConfig": {"StartDefeatCount": 3, "HideOfferTime": 600}})");
        PlayShortLevel();
        Get<ISessionsHistoryService>().LoseGame();
        Get<ISessionsHistoryService>().LoseGame();
        Until("RelaxModeOffer");
    }
};

TEST_F(OffersTest, TheSpecialOfferComesWithTheFourthStartAndGoesWhenBought) {
    for (int launch = 1; launch <= 3; ++launch) {
        Restart();
        BootIntoLobby();
        EXPECT_EQ(Stored("OpenSpecialOfferOnNextFocusKey"), launch);
    }
    Away(7199);
    EXPECT_EQ(Stored("OpenSpecialOfferOnNextFocusKey"), 3);
    Away(7200);
    EXPECT_EQ(Stored("OpenSpecialOfferOnNextFocusKey"), 0);
    EXPECT_EQ(Stored("OpenSpecialOffer"), 1);

    Restart();
    PatchConfig(R"({"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
    Boot();
    Until("SpecialOffer");
    EXPECT_EQ(Stored("OpenSpecialOffer"), 0);
    Do("billing accept");
    Tap("SpecialOffer/buy");
    Until("SuccessfulPurchase");
    EXPECT_TRUE(IsShowing("SpecialOffer"));
    std::vector<ContainerType> arrivals;
    Get<IProceduralAnimationService>().RewardReachTarget.Add(
        Helmsa::Scope(), [&](ContainerType container) { arrivals.push_back(container); });
    Tap("SuccessfulPurchase/continue");
    Run(1);
    EXPECT_FALSE(IsShowing("SpecialOffer"));
    // What the bundle held is seen to reach the lobby's counters.
    Run(2);
    EXPECT_GT(std::ranges::count(arrivals, ContainerType::Coin), 0);
}

TEST_F(OffersTest, TheNoAdsOfferHoldsUpAQuitUntilItsMessageIsGone) {
    for (const auto& [billing, button] :
         {std::pair{"fail", "Message/confirm"}, {"accept", "SuccessfulPurchase/continue"}}) {
        Restart();
        PatchConfig(R"({"storeOpenConfig": {"MinLevelNoAds": 0, "StepNoAds": 3}})");
        Do(std::string("billing ") + billing);
        Play({{"apple", 3}});
        Tap("GameOverlay/pause");
        Tap("PausePopup/quit");
        Tap("QuitPopup/quit");
        Until("NoAdsOffer");
        EXPECT_EQ(CountEvents("in_app_purchase_offer_shown"), 1);
        EXPECT_EQ(LastParam("store_list_shown", "screen"), "game");

        Run(1);
        Tap("NoAdsOffer/remove_ads/buy");
        Run(2);
        EXPECT_TRUE(IsShowing("NoAdsOffer")) << billing;
        Tap(button);
        Until("MainScreen");
    }
    CountSound("CoinAppear");
    Run(3);
    EXPECT_GT(CountSound("CoinHit"), 0);
}

TEST_F(OffersTest, TheRelaxOfferLeavesAButtonUntilItsDeadline) {
    LoseIntoRelaxOffer();
    EXPECT_EQ(LastParam("iap_offer_show", "timer"), "600");
    EXPECT_EQ(LastParam("iap_offer_show", "open_type"), "auto");
    EXPECT_EQ(LastParam("iap_offer_show", "reason_auto"), "time_out");
    Tap("RelaxModeOffer/close");

    Do("billing fail");
    Tap("LoseOffer/buyRelax");
    Until("RelaxModeOffer");
    EXPECT_EQ(LastParam("iap_offer_show", "open_type"), "click");
    Tap("RelaxModeOffer/buy");
    Run(3);
    EXPECT_TRUE(IsShowing("Message"));
    Tap("Message/confirm");
    Until("LoseOffer");
    EXPECT_EQ(CountEvents("iap_offer_close"), 2);

    Away(580);
    Run(1);
    EXPECT_TRUE(IsVisible("LoseOffer/buyRelax"));
    Away(20);
    Run(0.1);
    EXPECT_FALSE(IsVisible("LoseOffer/buyRelax"));
    EXPECT_EQ(Get<ISessionsHistoryService>().DefeatCount(), 0);
}

TEST_F(OffersTest, RelaxModeCountsLossesAcrossARestartAndEndsOnTime) {
    Do("billing accept");
    LoseIntoRelaxOffer();
    Tap("RelaxModeOffer/buy");
    Tap("SuccessfulPurchase/continue");
    Until("LoseOffer");
    Run(1);
    EXPECT_EQ(LastParam("iap_offer_close", "made_purchase"), "True");
    EXPECT_FALSE(IsVisible("LoseOffer/buyRelax"));
    Get<IRelaxModeOfferService>().UpdateRelaxModeAction(LoseReason::StashFull);

    Restart(3000);
    BootIntoLobby();
    EXPECT_TRUE(Get<IRelaxModeOfferService>().IsRelaxModeActive().Value());
    EXPECT_EQ(Get<IRelaxModeOfferService>().DeckFullActivationCount(), 1);
    Away(600);
    Run(0.1);
    EXPECT_FALSE(Get<IRelaxModeOfferService>().IsRelaxModeActive().Value());
    EXPECT_EQ(Stored("DECK_FULL_ACTIVATION_COUNT"), 0);
}

} // namespace
} // namespace Corvantis::Tessary
