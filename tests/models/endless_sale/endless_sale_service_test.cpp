// The sale's chain, its schedule and its state, across restarts.
#include "core/config/endless_sale_config.h"
#include "engine/json/json.h"
#include "models/purchase/products.h"
#include "models/rewards/reward_ids.h"
#include "support/endless_sale_test.h"

#include <set>

namespace Corvantis::Tessary {
namespace {

using Ids = std::vector<std::string>;

// Generated ids are a letter and a running number. Here a, b and c take turns, with a z after
// every second one, and the numbers go on after the kill: with a_0 claimed, the queue resumes at
// b_1 and reaches b_6.
TEST_F(EndlessSaleTest, GeneratedOffersFollowTheFixedOnesInRotationAndOutlastAKill) {
    const Json sale = Sale({Offer("one", "Paid", 10), Offer("two", "free", 20)});
    BootWith(sale);
    EXPECT_EQ(Queue(), (Ids{"one", "two", "a_0", "b_1", "z_2", "c_3"}));
    // The first offer is typed "Paid" with a capital and counts as free here; the purchase test
    // below spells it "paid".
    EXPECT_TRUE(Service().IsFirstClaimableRewardFree());
    const int coins = Coins();
    for (int i = 0; i < 3; ++i)
        Service().ProcessRewardClaim(Service().GetFirstClaimableReward(), false);
    EXPECT_EQ(LastParam("es_item_collected", "item_info"),
              R"({"id":"a_0","inAppId":"quenby_g_endless_sale_tier_1","type":"free","isGenerated":"true",)"
              R"("rewards":[{"id":"COINS_REWARD","amount":1}]})");
    Run(0.1);

    Kill();
    BootWith(sale);
    // 10 and 20 from the fixed offers and 1 from a_0, the third one claimed.
    EXPECT_EQ(Coins(), coins + 31);
    EXPECT_EQ(Queue(), (Ids{"b_1", "z_2", "c_3", "a_4", "z_5", "b_6"}));
    EXPECT_EQ(Service().GetFirstUnclaimableRewardStateName(), "reward");
}

TEST_F(EndlessSaleTest, OnlyLongAbsencesBringTheWindowBack) {
    BootWith(Sale({}));
    Until(Window);
    Ready();
    // The two absences of 59 seconds neither count nor add up. Two long ones are not enough; the
    // third, below, brings the window back, and after it the count starts again.
    for (const double seconds : {60.5, 59.0, 59.0, 60.5})
        Away(seconds);
    EXPECT_FALSE(Service().MetaEvent()->ShouldBeShownFromLobby());
    Away(60.5);
    Do("open ScreenLayer MainScreen");
    Until(Window);
    EXPECT_FALSE(Service().MetaEvent()->ShouldBeShownFromLobby());
}

TEST_F(EndlessSaleTest, AtItsEndItIsReportedAndForgotten) {
    BootWith(Sale({}));
    Until(Window);
    Ready();
    EXPECT_TRUE(IsVisible("endlessSale"));
    Away(2 * Hour);
    Run(0.1);
    EXPECT_EQ(CountEvents("es_completed"), 1u);
    EXPECT_FALSE(IsVisible("endlessSale"));
    EXPECT_EQ(SavedEntries(), Json::array());
}

TEST_F(EndlessSaleTest, AnotherLayoutStartsAfreshAndAnotherSaleCompletesTheLast) {
    const std::vector offers{Offer("one", "free", 10)};
    BootWith(Sale(offers));
    Until(Window);
    // Claims "one", so finding it at the head of the queue after the restart shows that the
    // progress was dropped.
    Service().ProcessRewardClaim(Service().GetFirstClaimableReward(), false);

    Restart();
    BootWith(Sale(offers, {{"RewardsLayoutType", "full"}}));
    EXPECT_EQ(Queue(), (Ids{"one", "a_0", "b_1"}));
    // The same sale in another layout does not report a completed one; a sale with another id,
    // below, does.
    EXPECT_EQ(CountEvents("es_completed"), 0u);

    Restart();
    BootWith(Sale(offers, Json::object(), "next"));
    EXPECT_EQ(LastParam("es_completed", "ui_type"), "board");
    EXPECT_EQ(LastParam("es_available", "event_id"), "next");
}

TEST_F(EndlessSaleTest, AFaultySaleDoesNotRunAndCostsNoProgress) {
    BootWith(Sale({}));
    Until(Window);
    Restart();
    BootWith(Sale({}, {{"Elements", nullptr}}));
    ExpectLog("Skipping the event \"sale\"");
    EXPECT_FALSE(Service().MetaEvent());
    Away(1);
    // The entry saved by the sound sale is kept, though the faulty one doesn't run.
    EXPECT_EQ(SavedEntries().size(), 1u);

    const auto faultOf = [&](const char* patch) {
        return OfferChain::FindFault(Engine::ReadJson<EndlessSaleEventsModel>(Sale({}, Json::parse(patch)).dump()));
    };
    // A missing list, an empty one that must be drawn from and a maximum at the very top of int
    // are all faults. So is an offer that lists the unlock item as its own reward, since that is
    // what the store's products hand out.
    for (const char* patch : {R"({"RandomElements": null})", R"({"RandomElements": {"FreeGifts": null}})",
                              R"({"RandomElements": {"FreeGifts": []}})", R"({"RandomElements": {"PaidGifts": []}})",
                              R"({"RandomElements": {"FreeGiftsMax": 2147483647}})", R"({"Elements": [{"Id": "x"}]})",
                              R"({"Elements": [{"Rewards": [{"Id": "ENDLESS_SALE_ITEM_UNLOCK"}]}]})"})
        EXPECT_NE(faultOf(patch), "") << patch;
    // With none to be drawn, an empty list of free gifts is no fault.
    EXPECT_EQ(faultOf(R"({"RandomElements": {"FreeGifts": [], "FreeGiftsMin": 0, "FreeGiftsMax": 0}})"), "");
}

TEST_F(EndlessSaleTest, APurchaseClaimsTheFirstOfferThoughNoWindowEverOpened) {
    const Json sale = Sale({Offer("paid", "paid", 100)});
    BootWith(sale);
    Until(Window);
    Restart();
    BootWith(sale);
    // This run gets ready without waiting for the window, so the purchase must claim the offer
    // without its help.
    Ready();
    const int coins = Coins();
    Do("billing accept");
    EXPECT_TRUE(Await(Get<IPurchaseService>().Purchase(Product, Paywalls::EndlessSale)).Success);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(Queue().front(), "a_0");
}

TEST_F(EndlessSaleTest, TheShippedSalesAreSoundAndShowBothLayouts) {
    BootIntoLobby();
    ASSERT_TRUE(RunUntil([&] { return PurchasesAreOn() && Data().Exists("EndlessSaleEventsConfig.json"); }));
    // A product gives only the unlock item; what the player receives is listed in the offer.
    for (const EndlessSaleRewardConfig& product : Get<IEndlessSaleEventConfigModel>()->RewardConfigs)
        EXPECT_EQ(product.Rewards, (std::vector<Reward>{{RewardIds::EndlessSaleItemUnlock, 1}})) << product.Id;

    const ProductIds products = Get<IPurchaseService>().GetProducts(Paywalls::EndlessSale).Value();
    const auto schedule = Engine::ReadJson<MetaEventsContainerModel<EndlessSaleEventsModel>>(
        *Data().Read("EndlessSaleEventsConfig.json"));
    std::set<std::string> layouts;
    for (const auto& event : *schedule.MetaEventModels) {
        // Asserted before the lists are followed, since a missing list is one of the faults it
        // finds.
        ASSERT_EQ(OfferChain::FindFault(*event), "");
        const EndlessSaleEventDataModel& data = *event->EventDataModel;
        layouts.insert(data.RewardsLayoutType);
        // Begun anew for each sale: an id must be unique across its fixed, free and paid offers
        // but may return in another sale.
        std::set<std::string> ids;
        for (const auto& offers : {data.Elements, data.RandomElements->FreeGifts, data.RandomElements->PaidGifts}) {
            for (const EndlessSaleRewardModel& offer : *offers) {
                EXPECT_TRUE(ids.insert(offer.Id).second) << offer.Id;
                // An offer without a product passes; one that names a product must find it exactly
                // once in the list.
                EXPECT_TRUE(offer.InAppId.empty() || std::ranges::count(products, offer.InAppId) == 1) << offer.Id;
            }
        }
    }
    EXPECT_EQ(layouts, (std::set<std::string>{"full", "half"}));
}

} // namespace
} // namespace Corvantis::Tessary
