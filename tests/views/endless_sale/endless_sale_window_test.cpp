// The sale's window and indicator, by taps.
#include "drive/ui_survey.h"
#include "engine/ui/canvas.h"
#include "support/endless_sale_test.h"
#include "support/lesson_sight.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

using testing::Contains;
using testing::Not;

// Time enough after a tap for the reward to be paid and the queue to move up. Tests that expect no
// reward wait as long, so that a late one would be caught.
constexpr double ClaimSeconds = 4;

// Offers are addressed by their place in the queue, not by name, because the buttons share the
// name "buy". Place 0 is the head, and the place of an offer changes once the one before it is
// taken.
class EndlessSaleWindowTest : public EndlessSaleTest {
protected:
    // Waits for the window to open by itself, then gives it a second to settle. It suits only the
    // half layout, as the full one opens a window of another name.
    void OpenWith(const Json& sale) {
        BootWith(sale);
        Until(Window);
        Run(1);
    }

    /// In the order of the queue.
    std::vector<UiNode> Buttons() { return MatchUi(GetWorld(), "buy"); }
    // False when no point of the button would take a tap, for instance during a cooldown. A place
    // beyond the last button throws.
    bool CanTapOffer(int place) { return FindTapPoint(*Buttons().at(place).Node).has_value(); }
    // Throws when the button has no point to tap, so a test cannot go on after a tap that hit
    // nothing.
    void TapOffer(int place) { GetDriver().Tap(FindTapPoint(*Buttons().at(place).Node).value()); }
    std::string FirstOffer() { return Service().GetFirstClaimableReward()->Id(); }
};

TEST_F(EndlessSaleWindowTest, OpensByItselfAndOnlyItsFirstOfferCanBeTaken) {
    OpenWith(Sale({Offer("one", "free", 10), Offer("two", "paid", 20)}));
    // Two offers are given and yet six buttons show: the queue goes on after the sale's own
    // offers. In APaidOfferIsGrantedOnceAndOnlyWhenPaid the next one is a_0.
    EXPECT_EQ(Buttons().size(), 6u);
    EXPECT_EQ(LastParam("es_screen_open", "ui_type"), "plate");
    EXPECT_EQ(LastParam("es_screen_open", "open_type"), "auto");
    EXPECT_EQ(Stored("EndlessSaleVersionKey"), "v1");
    EXPECT_TRUE(Data().Exists("EndlessSaleEvents/sale"));

    // A locked offer still takes the tap, but answers with a toast and starts no attempt.
    TapOffer(1);
    Run(0.5);
    EXPECT_EQ(TextOf("ToastMessage"), "Claim the earlier offers to unlock this one");
    EXPECT_EQ(CountEvents("es_item_get_attempt"), 0u);

    const int coins = Coins();
    // The point is kept for all three taps and for the last check. Only the first tap may claim:
    // 10 coins and one attempt, with the next offer untouched though it moves to the same place.
    const Engine::Vec2 head = *FindTapPoint(*Buttons().front().Node);
    GetDriver().TakeSounds();
    for (int taps = 0; taps < 3; ++taps)
        GetDriver().Tap(head);
    Run(ClaimSeconds);
    EXPECT_THAT(GetDriver().TakeSounds(), Not(Contains("ItemAppear")));
    EXPECT_EQ(Coins(), coins + 10);
    EXPECT_EQ(CountEvents("es_item_get_attempt"), 1u);
    EXPECT_EQ(CountEvents("es_item_collected"), 1u);
    EXPECT_EQ(FirstOffer(), "two");
    EXPECT_EQ(Buttons().size(), 6u);
    EXPECT_EQ(FindTapPoint(*Buttons().front().Node), head);
}

// What an offer gives is seen rising from its card, in both looks and at the smallest size, never under the title.
TEST_F(EndlessSaleWindowTest, ATakenOffersRewardsRiseClearOfTheTitle) {
    Options.ScreenSize = {540, 1080};
    for (const auto& [layout, window] : {std::pair{"half", Window}, {"full", "EndlessSaleFullRewardsWindow"}}) {
        Restart();
        BootWith(Sale({Offer("one", "free", 10)}, {{"RewardsLayoutType", layout}}));
        Until(window);
        Run(1);
        // Title and timer are measured once, before the claim, and every frame of the flight is
        // compared with these rectangles.
        const Engine::Rect title = FindUi(GetWorld(), "stage/title").Bounds;
        const Engine::Rect timer = FindUi(GetWorld(), "stage/timer").Bounds;
        TapOffer(0);
        // Without this count the test would also pass if no reward ever appeared.
        int seen = 0;
        // Steps one frame at a time, about 240 for the 4 seconds, so that a short overlap on the
        // way is not missed.
        for (double waited = 0; waited < ClaimSeconds; waited += 1 / 60.0, Run(1 / 60.0))
            for (const UiNode& reward : MatchUi(GetWorld(), "FloatingRewardItemView/reward")) {
                ++seen;
                ASSERT_FALSE(reward.Bounds.Overlaps(title)) << layout << " after " << waited << " s";
                ASSERT_FALSE(reward.Bounds.Overlaps(timer)) << layout << " after " << waited << " s";
            }
        EXPECT_GT(seen, 0) << layout;
    }
}

TEST_F(EndlessSaleWindowTest, TheFullLayoutWaitsForTheStoreAndOpensFromItsIndicator) {
    // The offer is a paid one, so the window depends on the store. Online it opens by itself;
    // offline only the indicator is there, and it answers with a toast.
    const Json sale = Sale({Offer("one", "paid", 10)}, {{"RewardsLayoutType", "full"}});
    BootWith(sale);
    Until("EndlessSaleFullRewardsWindow");
    Restart();
    Do("net off");
    BootWith(sale);
    Tap("endlessSale");
    Until("ToastMessage");
    EXPECT_EQ(LastParam("es_icon_pressed", "event_offline"), "True");

    Do("net on");
    // The indicator reports itself active once the network is back, and only then is it tapped
    // again.
    ASSERT_TRUE(RunUntil([&] { return CountEvents("es_icon_active") == 1; }));
    Tap("endlessSale");
    Until("EndlessSaleFullRewardsWindow");
    // Three buttons here, against six in the half layout.
    EXPECT_EQ(Buttons().size(), 3u);
    EXPECT_EQ(LastParam("es_screen_open", "ui_type"), "board");
    EXPECT_EQ(LastParam("es_screen_open", "open_type"), "icon");
}

TEST_F(EndlessSaleWindowTest, AnAdOfferHoldsBackTheNextAcrossARestart) {
    // The first offer carries a cooldown of 3600 seconds, which holds back the one after it.
    const Json sale = Sale({Offer("one", "reward", 10, 3600), Offer("two", "reward", 20)});
    Do("ads reward");
    OpenWith(sale);
    TapOffer(0);
    Run(ClaimSeconds + 1);
    EXPECT_EQ(LastParam("es_item_collected", "item_type"), "reward");
    EXPECT_FALSE(CanTapOffer(0));

    Kill(Hour / 2);
    BootWith(sale);
    Tap("endlessSale");
    Until(Window);
    Run(1);
    // Half an hour passed while the game was closed, and a few seconds more in play. That leaves
    // just under 30 minutes, so the text begins with 29.
    EXPECT_TRUE(TextOf("cooldown").starts_with("29:")) << TextOf("cooldown");
    EXPECT_FALSE(CanTapOffer(0));
    // The second half hour completes the 3600 seconds, and a moment of running lets the window
    // notice.
    Away(Hour / 2);
    Run(0.1);
    EXPECT_TRUE(CanTapOffer(0));
}

TEST_F(EndlessSaleWindowTest, AnUnlistedProductAsksForAnAdAndNoAdFailsAfterThreeSeconds) {
    Do("ads none");
    // The product "withdrawn" is not in the store's list, so the offer turns into one for an ad as
    // the sale opens.
    OpenWith(Sale({Offer("one", "paid", 10, 0, "withdrawn")}));
    EXPECT_EQ(CountEvents("es_replace_iap_reward"), 1u);
    TapOffer(0);
    // The wait for an ad ends after three seconds: nothing has failed at 2.8, and at 3.3 it has.
    // The offer stays first and can be tried again.
    Run(2.8);
    EXPECT_EQ(CountEvents("es_item_fail"), 0u);
    Run(0.5);
    EXPECT_EQ(LastParam("es_item_fail", "item_type"), "reward");
    EXPECT_EQ(TextOf("ToastMessage"), "Something went wrong. Please try again later.");
    EXPECT_EQ(FirstOffer(), "one");
    EXPECT_TRUE(CanTapOffer(0));
}

TEST_F(EndlessSaleWindowTest, APaidOfferIsGrantedOnceAndOnlyWhenPaid) {
    OpenWith(Sale({Offer("one", "paid", 100)}));
    const int coins = Coins();
    Do("billing fail");
    TapOffer(0);
    Until("Message");
    EXPECT_EQ(LastParam("purchase_general", "type"), "fail");
    EXPECT_EQ(Coins(), coins);
    Tap("Message/close");
    Run(1);

    Do("billing accept");
    TapOffer(0);
    Run(ClaimSeconds + 1);
    // Counted over both attempts, the failed and the paid one.
    EXPECT_EQ(CountEvents("purchase_general"), 4u);
    EXPECT_EQ(LastParam("purchase_general", "type"), "success");
    EXPECT_EQ(LastParam("purchase_coins", "paywall_type"), Product);
    EXPECT_EQ(CountEvents("es_item_collected"), 1u);
    EXPECT_EQ(LastParam("es_item_collected", "item_type"), "iap");
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(FirstOffer(), "a_0");
}

TEST_F(EndlessSaleWindowTest, APurchaseThatOutlastsItsWindowOrItsSaleIsGrantedOnce) {
    // The amounts differ so that the sum tells what was granted: 1100 is each offer once, while a
    // repeat would give 1200 or 2100. No billing answer is set, so each purchase waits on its
    // sheet.
    OpenWith(Sale({Offer("one", "paid", 100), Offer("two", "paid", 1000)}));
    const int coins = Coins();
    TapOffer(0);
    Run(1);
    // Puts the main screen in the window's place while the purchase sheet is still waiting.
    Do("open ScreenLayer MainScreen");
    Tap("PurchaseSheet/buy");
    Run(2);
    EXPECT_EQ(Coins(), coins + 100);

    Tap("endlessSale");
    Until(Window);
    Run(1);
    TapOffer(0);
    // The sale ends while the second purchase is waiting, and the payment must still be honoured.
    Away(2 * Hour);
    Tap("PurchaseSheet/buy");
    Run(ClaimSeconds);
    EXPECT_EQ(Coins(), coins + 1100);
    Ready();
}

TEST_F(EndlessSaleWindowTest, TheOffersOfAnEndedSaleCannotBeTaken) {
    OpenWith(Sale({Offer("one", "free", 10)}));
    const int coins = Coins();
    Away(2 * Hour);
    Run(0.1);
    // The button can still be found and tapped after the end; only the claim must not happen.
    TapOffer(0);
    Run(ClaimSeconds);
    EXPECT_EQ(Coins(), coins);
    Ready();
}

TEST_F(EndlessSaleWindowTest, TutorialsShowTheFirstGiftAndTheFirstPrice) {
    BootWith(Sale({Offer("one", "free", 10), Offer("two", "reward", 20)}), true);
    Until("Tutorial");
    Run(1.5);
    EXPECT_NE(Stored("EndlessSaleFirstPaidReward"), 1);
    GetDriver().Tap(Engine::ScreenRect(*Buttons().front().Node).Center());
    // Claiming the gift brings the second lesson, about the offer that now stands first. It leaves
    // by itself, with no tap, between 0.5 and 3.5 seconds later.
    ASSERT_TRUE(RunUntil([&] { return Stored("EndlessSaleFirstPaidReward") == 1; }));
    EXPECT_EQ(FirstOffer(), "two");
    Run(0.5);
    EXPECT_TRUE(IsShowing("Tutorial"));
    Run(3);
    EXPECT_FALSE(IsShowing("Tutorial"));
}

// The hand points at the first offer's button and leaves the offer after it bare, in either layout, at every size.
TEST_F(EndlessSaleWindowTest, TheFirstVisitsFingerLeavesTheNextOfferBare) {
    for (const char* layout : {"half", "full"})
        for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1536, 2048}}) {
            const std::string where = fmt::format(" in the {} layout at {}x{}", layout, screen.x, screen.y);
            Options.ScreenSize = screen;
            // The window opens by itself only on a player's first look at the sale.
            RestartAsANewPlayer();
            BootWith(Sale({Offer("one", "free", 10), Offer("two", "reward", 20)}, {{"RewardsLayoutType", layout}}),
                     true);
            Until("Tutorial");
            Run(1.5);
            // Makes sure that the lesson measured below is the first visit's and not the one about
            // the price.
            ASSERT_EQ(LastParam("g_tutor_show", "tutor_id"), "EndlessSaleFirstVisit") << where;
            const std::vector<UiNode> buttons = Buttons();
            // The first offer must show its button, but the next one the whole node that holds its
            // button.
            ExpectTheLessonShows(
                GetWorld(), "message",
                {Engine::ScreenRect(*buttons.at(0).Node), Engine::ScreenRect(*buttons.at(1).Node->Parent())}, where);
        }
}

} // namespace
} // namespace Corvantis::Tessary
