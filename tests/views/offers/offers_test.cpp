// When the three offers come, and how they end.
#include "core/history/sessions_history.h"
#include "drive/ui_survey.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphic.h"
#include "models/offers/offers.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "support/store_test.h"
#include "views/offers/relax_mode_button.h"
#include "views/store/store_animations.h"
#include "views/store/store_item_view.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

// Plays the relax, no-ads and special offers from their trigger to their end, by taps and
// simulated time, and reads the outcome from node scales, stored keys, sounds and analytics. The
// relax tests share one way in, a run of three losses under a patched configuration. The animation
// tests take their waits and expected scales from StoreAnimations, so that a change of tuning
// there moves both together. Where a test patches the configuration, it does so before the play or
// boot that brings the offer, and the billing answer is set before the tap that buys.
class OffersTest : public StoreTest {
protected:
    /// The third loss of this launch, by time.
    void LoseIntoRelaxOffer() {
        // StartDefeatCount is 3: the two LoseGame calls record the first two losses, and the
        // level's time running out during the wait for the offer makes the third. HideOfferTime
        // sets the 600 that the deadline test counts down.
        PatchConfig(R"({"relaxModeConfig": {"StartDefeatCount": 3, "HideOfferTime": 600}})");
        PlayShortLevel();
        Get<ISessionsHistoryService>().LoseGame();
        Get<ISessionsHistoryService>().LoseGame();
        Until("RelaxModeOffer");
    }

    /// The scales of the nodes of that name on and below the node at `path`, in the template's order.
    std::vector<float> Scales(std::string_view path, std::string_view name) {
        // A name that matches nothing gives an empty vector. Each passes on an empty vector while
        // ElementsAre with arguments does not, so a test that checks a part with Each also needs
        // an ElementsAre on it to prove that the part exists.
        std::vector<float> scales;
        FindUi(GetWorld(), path).Node->Visit([&](Engine::Node& node) {
            if (node.Name() == name)
                scales.push_back(node.LocalScale().x);
        });
        return scales;
    }
};

using testing::Each;
using testing::ElementsAre;
using testing::FloatEq;
using testing::Gt;

TEST_F(OffersTest, TheNoAdsChoicesPopUpInTurnWithTheirGlowsAndThenTheWordBetweenThem) {
    const BundleAnimationData& bundle = StoreAnimations::Bundle;
    const NoAdsOfferAnimationData& offer = StoreAnimations::NoAdsOffer;
    BootIntoLobby();
    Tap("noAdsButton/button");
    Until("NoAdsOffer");
    for (const char* card : {"NoAdsOffer/remove_ads", "NoAdsOffer/remove_ads_medium"})
        for (const char* part : {"card", "glow", "stars"})
            EXPECT_THAT(Scales(card, part), Each(FloatEq(offer.StartScale))) << card << " " << part;

    // Halfway between the two cards' starts: the first has begun to grow, while the second has
    // half of SecondDelayAnimation still to wait and must be untouched at StartScale.
    Run(offer.FisrtDelayAnimation + offer.SecondDelayAnimation / 2);
    EXPECT_THAT(Scales("NoAdsOffer/remove_ads", "card"), ElementsAre(Gt(offer.StartScale)));
    EXPECT_THAT(Scales("NoAdsOffer/remove_ads_medium", "card"), ElementsAre(FloatEq(offer.StartScale)));

    // Half of SecondDelayAnimation was already spent above, so this wait overshoots the whole
    // sequence by that half and 0.1 more. The scales are then read at rest and not on their way.
    Run(offer.SecondDelayAnimation + offer.ThirdDelayAnimation + offer.FadeOrTextDuration + 0.1f);
    for (const char* card : {"NoAdsOffer/remove_ads", "NoAdsOffer/remove_ads_medium"}) {
        EXPECT_THAT(Scales(card, "card"), ElementsAre(FloatEq(bundle.SecondPartScale))) << card;
        EXPECT_THAT(Scales(card, "glow"), ElementsAre(FloatEq(bundle.GlowVfxScale), FloatEq(bundle.GlowVfxScale)));
        EXPECT_THAT(Scales(card, "stars"), ElementsAre(FloatEq(bundle.StarVfxScale), FloatEq(bundle.StarVfxScale)));
    }
    // The word between the cards fades in last, so its final alpha also shows that the sequence
    // ran through to its end.
    EXPECT_FLOAT_EQ(FindUi(GetWorld(), "NoAdsOffer/or").Node->Get<Engine::CanvasGroup>()->Alpha(),
                    offer.FadeOrTextValue);
}

TEST_F(OffersTest, TheRelaxPerksAppearOneByOneAndOnlyThenMayTheOfferBeClosed) {
    const BundleAnimationData& bundle = StoreAnimations::Bundle;
    const RelaxModeOfferAnimationData& offer = StoreAnimations::RelaxModeOffer;
    LoseIntoRelaxOffer();
    // The button is looked up afresh at each call, so the answer is the state at that moment of
    // the sequence.
    const auto isClosable = [this] {
        return FindUi(GetWorld(), "RelaxModeOffer/close").Node->Get<Engine::Button>()->IsInteractable();
    };
    EXPECT_THAT(Scales("RelaxModeOffer/quenby_g_rmt", "cell"), Each(FloatEq(offer.StartScale)));
    EXPECT_FALSE(isClosable());

    // Halfway into the first perk's step, only the first of the three cells may have grown. The
    // order of the matchers is the template's order of the cells.
    Run(offer.StartDelay + offer.FirstDelayAnimation / 2);
    EXPECT_THAT(Scales("RelaxModeOffer/quenby_g_rmt", "cell"),
                ElementsAre(Gt(offer.StartScale), FloatEq(offer.StartScale), FloatEq(offer.StartScale)));

    // Together with the wait above this comes to StartDelay + FirstDelayAnimation + 2 *
    // SecondDelayAnimation - 0.1, just before the close button wakes. The 0.2 after it crosses
    // that moment by 0.1, which pins it from both sides.
    Run(offer.FirstDelayAnimation / 2 + offer.SecondDelayAnimation * 2 - 0.1f);
    EXPECT_FALSE(isClosable());
    Run(0.2f);
    EXPECT_TRUE(isClosable());
    EXPECT_THAT(Scales("RelaxModeOffer/quenby_g_rmt", "cell"), Each(FloatEq(bundle.SecondPartScale)));
    // The first two perks rest at the offer's own effect scale and the third at the bundle's. The
    // cast hands FloatEq the float that it compares with.
    const auto glow = static_cast<float>(offer.GlowBundleVfxScale);
    EXPECT_THAT(Scales("RelaxModeOffer/quenby_g_rmt", "glow"),
                ElementsAre(FloatEq(glow), FloatEq(glow), FloatEq(bundle.GlowVfxScale)));
    const auto stars = static_cast<float>(offer.StarBundleVfxScale);
    EXPECT_THAT(Scales("RelaxModeOffer/quenby_g_rmt", "stars"),
                ElementsAre(FloatEq(stars), FloatEq(stars), FloatEq(bundle.StarVfxScale)));

    // Closing the offer leads on to the lose popup, whose relax card has an entrance of its own,
    // made of the two part durations, and rests at the offer's scales instead of the bundle's.
    Tap("RelaxModeOffer/close");
    Until("LoseOffer");
    Run(offer.FirstPartDuration + offer.SecondPartDuration + 0.1f);
    EXPECT_THAT(Scales("LoseOffer/relaxMode", "card"), ElementsAre(FloatEq(offer.SecondPartScale)));
    EXPECT_THAT(Scales("LoseOffer/relaxMode", "glow"), ElementsAre(FloatEq(offer.GlowVfxScale)));
    EXPECT_THAT(Scales("LoseOffer/relaxMode", "stars"), ElementsAre(FloatEq(offer.StarVfxScale)));
}

TEST_F(OffersTest, TheSpecialOfferComesWithTheFourthStartAndGoesWhenBought) {
    // Each start adds one to the stored count, which therefore has to survive the restart: 1, 2,
    // 3.
    for (int launch = 1; launch <= 3; ++launch) {
        Restart();
        BootIntoLobby();
        EXPECT_EQ(Stored("OpenSpecialOfferOnNextFocusKey"), launch);
    }
    // The limit is inclusive. An absence of 7199 leaves the count at 3, while one of 7200 clears
    // it and raises the flag that opens the offer at the next start.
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
    // The rewards stand still as the window opens.
    EXPECT_FALSE(FindUi(GetWorld(), "SpecialOffer").Node->GetAllInChildren<StoreRewardItem>().empty());
    // The step comes after the check, so frame 0 looks at the window before any further time
    // passes, and the 20 frames cover a third of a second. The rewards are collected anew for each
    // frame.
    for (int frame = 0; frame < 20; ++frame, Run(1 / 60.0))
        for (const StoreRewardItem* reward :
             FindUi(GetWorld(), "SpecialOffer").Node->GetAllInChildren<StoreRewardItem>())
            ASSERT_EQ(reward->GetNode().LocalScale().x, 1) << frame;
    Do("billing accept");
    Tap("SpecialOffer/buy");
    Until("SuccessfulPurchase");
    EXPECT_TRUE(IsShowing("SpecialOffer"));
    std::vector<ContainerType> arrivals;
    // Added only now, so that arrivals hold what lands from the closing of the message on. The
    // handler keeps a reference to the local vector, which has to outlive the runs below.
    Get<IProceduralAnimationService>().RewardReachTarget.Add(
        Helmsa::Scope(), [&](ContainerType container) { arrivals.push_back(container); });
    Tap("SuccessfulPurchase/continue");
    Run(1);
    EXPECT_FALSE(IsShowing("SpecialOffer"));
    // What the bundle held is seen to reach the lobby's counters.
    Run(2);
    EXPECT_GT(std::ranges::count(arrivals, ContainerType::Coin), 0);
}

// Bought, the offer has nothing left to sell and goes at once; failed, it stays behind its message.
TEST_F(OffersTest, TheNoAdsOfferHoldsUpAQuitUntilItsMessageIsGone) {
    // Both cases walk the same path. The billing answer decides which message comes, which button
    // ends it, and whether the offer still shows underneath.
    const struct {
        const char* billing;
        const char* message;
        bool isOfferLeft;
    } cases[] = {{"fail", "Message", true}, {"accept", "SuccessfulPurchase", false}};
    for (const auto& [billing, message, isOfferLeft] : cases) {
        Restart();
        PatchConfig(R"({"storeOpenConfig": {"MinLevelNoAds": 0, "StepNoAds": 3}})");
        Do(std::string("billing ") + billing);
        Play({{"apple", 3}});
        Tap("GameOverlay/pause");
        Tap("PausePopup/quit");
        Tap("QuitPopup/quit");
        Until("NoAdsOffer");
        // The count is 1 in the second round as well, so the events of the first do not add to it.
        EXPECT_EQ(CountEvents("in_app_purchase_offer_shown"), 1);
        EXPECT_EQ(LastParam("store_list_shown", "screen"), "game");

        Run(1);
        Tap("NoAdsOffer/remove_ads/buy");
        Run(2);
        EXPECT_TRUE(IsShowing(message)) << billing;
        EXPECT_EQ(IsShowing("NoAdsOffer"), isOfferLeft) << billing;
        // The quit was confirmed before the offer came, yet the main screen has to wait until the
        // message is dismissed.
        EXPECT_FALSE(IsShowing("MainScreen")) << billing;
        Tap(std::string(message) + (isOfferLeft ? "/confirm" : "/continue"));
        Until("MainScreen");
    }
    CountSound("CoinAppear");
    Run(3);
    EXPECT_GT(CountSound("CoinHit"), 0);
}

TEST_F(OffersTest, TheRelaxOfferLeavesAButtonUntilItsDeadline) {
    // Tall enough for the lose offer to rise all the way for the button.
    Options.ScreenSize = {1080, 2400};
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
    // One close came from the player's tap on the close button, the other after the purchase that
    // failed.
    EXPECT_EQ(CountEvents("iap_offer_close"), 2);

    // The deadline is 600 from the offer's start. 580 away and the short runs around it stay below
    // that, and the 20 further down carry it past: 580 + 20 is already 600.
    Away(580);
    Run(1);
    EXPECT_TRUE(IsVisible("LoseOffer/buyRelax"));
    // The popup rises to make room for the button.
    const Engine::Node& window = *FindUi(GetWorld(), "LoseOffer/window").Node;
    // The rise is 150 in the window's own units, so its scale applies: at a scale of 0.8 the
    // window would stand at 120.
    EXPECT_FLOAT_EQ(window.AnchoredPosition().y, 150 * window.LocalScale().x);
    // Asked again while it shows, it plays its entrance again.
    auto& button = *FindUi(GetWorld(), "LoseOffer/relaxMode").Node->Get<RelaxModeButtonView>();
    // The call resets the card to scale 0 at once and locks the button until the entrance is over,
    // which takes no more than a second.
    button.ShowRelaxModeButton(LoseReason::TimesUp);
    EXPECT_EQ(button.GetNode().Find("card")->LocalScale().x, 0);
    EXPECT_FALSE(button.GetNode().Find("buyRelax")->Get<Engine::Button>()->IsInteractable());
    Run(1);
    EXPECT_TRUE(button.GetNode().Find("buyRelax")->Get<Engine::Button>()->IsInteractable());
    Away(20);
    Run(0.1);
    EXPECT_FALSE(IsVisible("LoseOffer/buyRelax"));
    EXPECT_EQ(window.AnchoredPosition().y, 0);
    // The passing of the deadline also clears the losses counted towards the offer.
    EXPECT_EQ(Get<ISessionsHistoryService>().DefeatCount(), 0);
}

// The popup rises the whole way for the relax button wherever the screen has the room, and else to the screen's top.
TEST_F(OffersTest, TheLoseOfferRisesForTheRelaxButtonAsFarAsTheScreenAllows) {
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1536, 2048}}) {
        // Set before the restart, so that the popup is laid out for this size from the start.
        Options.ScreenSize = screen;
        Restart();
        LoseIntoRelaxOffer();
        Tap("RelaxModeOffer/close");
        Run(1);
        const Engine::Node& window = *FindUi(GetWorld(), "LoseOffer/window").Node;
        const float fullRise = 150 * window.LocalScale().x;
        const float top = Engine::ScreenRect(window).Max.y;
        EXPECT_LE(top, screen.y + 0.5f) << screen.x;
        // The 1536 by 2048 screen is the squat one: the popup rises, but less than the full way,
        // and stops with its top within half a pixel of the screen's.
        if (screen.x == 1536) {
            EXPECT_GT(window.AnchoredPosition().y, 0) << screen.x;
            EXPECT_LT(window.AnchoredPosition().y, fullRise) << screen.x;
            EXPECT_NEAR(top, screen.y, 0.5f) << screen.x;
        } else {
            EXPECT_FLOAT_EQ(window.AnchoredPosition().y, fullRise) << screen.x;
        }
    }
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
    // A loss by a full stash while the mode is active is what DeckFullActivationCount counts, here
    // 1 after the restart.
    Get<IRelaxModeOfferService>().UpdateRelaxModeAction(LoseReason::StashFull);

    Restart(3000);
    BootIntoLobby();
    EXPECT_TRUE(Get<IRelaxModeOfferService>().IsRelaxModeActive().Value());
    EXPECT_EQ(Get<IRelaxModeOfferService>().DeckFullActivationCount(), 1);
    // 3000 passed over the restart and the mode still held. Another 600 makes 3600, by which it
    // has ended and its stored count is back at 0.
    Away(600);
    Run(0.1);
    EXPECT_FALSE(Get<IRelaxModeOfferService>().IsRelaxModeActive().Value());
    EXPECT_EQ(Stored("DECK_FULL_ACTIVATION_COUNT"), 0);
}

} // namespace
} // namespace Corvantis::Tessary
