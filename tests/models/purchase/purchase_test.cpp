// Buying through the local billing service, and getting that service started.
#include "core/config/endless_sale_config.h"
#include "core/config/store_config.h"
#include "engine/assets/asset_store.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/key_value_store.h"
#include "models/purchase/products.h"
#include "platform/billing/billing.h"
#include "platform/platform_settings.h"
#include "support/store_test.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Buys products through the local billing service and checks that the player's saves, the
// service's own record and the product lists in use agree afterwards. A purchase is granted first,
// then saved, and finished with the billing service last; one that is still unfinished is handed
// over again at the next start. The tests break this chain at different points, with a full disk,
// a blocked file or deleted keys, and then restart to see that each purchase counts once. The
// others cover how paywalls are loaded and retried, and who is told when a list changes.
class PurchaseTest : public StoreTest {
protected:
    IPurchaseService& Service() { return Get<IPurchaseService>(); }
    // Asking is not a plain read: it also refreshes the lists that others hold, as
    // AskingForAListRefreshesEveryListThatIsHeld shows.
    ProductIds Offered(const std::string& paywall) { return Service().GetProducts(paywall).Value(); }

    std::size_t Unfinished() { return Get<Billing>().UnfinishedPurchases().size(); }
};

TEST(InAppProductsData, ListsEveryProductOnceAlthoughARowRepeatsSome) {
    const auto& rows = InAppProductsData::Paywalls();
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows.front().first, "buy_coins_subscription");
    EXPECT_EQ(rows.back().first, "coins_lack");
    // This row alone has 19 entries, more than the 15 different products expected below, so the
    // repeats have to be dropped.
    EXPECT_EQ(rows.back().second.size(), 19u);
    EXPECT_THAT(InAppProductsData::AllProducts(),
                ElementsAre("remove_ads", "small_coin_pack_subscribe", "medium_coin_pack", "large_coin_pack",
                            "extra_coin_pack", "bucket_coin_pack", "barrel_coin_pack", "start_bundle",
                            "research_bundle", "super_bundle", "mega_bundle", "unlimate_bundle", "legendary_bundle",
                            "small_coin_pack", "small_bundle"));
    EXPECT_THAT(InAppProductsData::NonConsumableProducts(), ElementsAre("remove_ads"));
    EXPECT_THAT(InAppProductsData::SubscriptionProducts(), ElementsAre("weekly_subscription"));
}

TEST_F(PurchaseTest, WhileNothingCanBeSavedNothingIsSold) {
    Do("billing accept");
    BootIntoLobby();
    const int coins = Coins();
    Do("disk full");
    const PurchaseResult result = Await(Service().Purchase("small_coin_pack", "buy_coins"));
    EXPECT_FALSE(result.Success);
    // Tells a purchase refused because it could not be saved from one that failed for another
    // reason. The check comes before any charge.
    EXPECT_TRUE(result.IsUnsaved);
    EXPECT_EQ(Coins(), coins);
    EXPECT_THAT(Get<Billing>().Purchases(), IsEmpty()) << "nothing was charged";
    ExpectLog("Could not write player.db");
}

// The disk fills while the sheet is up: the rewards are the player's for now, and the billing service keeps the
// purchase until they are committed, however the game ends.
TEST_F(PurchaseTest, APaidPurchaseThatTheDiskRefusedIsGrantedOnceAtTheNextStart) {
    // The disk is freed either while the game still runs, so that the purchase can be finished at
    // once, or not before the game ends.
    for (const bool isFreedBeforeTheEnd : {false, true}) {
        SCOPED_TRACE(isFreedBeforeTheEnd ? "freed" : "still full");
        Do("billing accept");
        BootIntoLobby();
        const int coins = Coins();
        // The second round goes on with the saves of the first, so counts are compared with what
        // was there before; a key not yet written reads as null.
        const Json before = Stored("BOUGHT_PURCHASE_small_coin_pack");
        const int bought = before.is_null() ? 0 : before.get<int>();
        const auto purchase = Service().Purchase("small_coin_pack", "buy_coins");
        // The sheet has to be up before the disk fills. Any earlier, the purchase would be refused
        // without a charge, as in the test above.
        ASSERT_TRUE(RunUntil([this] { return IsVisible("PurchaseSheet/buy"); }));
        Do("disk full");
        const PurchaseResult result = Await(purchase);
        // Both are true together: the purchase was paid and granted, but the grant is not on the
        // disk yet.
        EXPECT_TRUE(result.Success);
        EXPECT_TRUE(result.IsUnsaved);
        const int granted = Coins() - coins;
        EXPECT_GT(granted, 0);
        EXPECT_EQ(Unfinished(), 1u);
        if (isFreedBeforeTheEnd) {
            Do("disk ok");
            Run(0.5);
            EXPECT_EQ(Unfinished(), 0u);
        }
        Restart();
        // The first start has to settle the purchase, and the second shows that it is not granted
        // once more.
        for (int start = 0; start < 2; ++start) {
            BootIntoLobby();
            EXPECT_EQ(Coins(), coins + granted);
            EXPECT_EQ(Stored("BOUGHT_PURCHASE_small_coin_pack"), bought + 1);
            EXPECT_EQ(Unfinished(), 0u);
            Restart();
        }
        ExpectLog("Could not write player.db");
    }
}

// The billing service could not take note that the purchase was granted, so it hands it over again.
TEST_F(PurchaseTest, APurchaseGrantedButNotFinishedIsFinishedAtTheNextStartAndNotGrantedAgain) {
    Do("billing accept");
    BootIntoLobby();
    const int coins = Coins();
    EXPECT_FALSE(Await(Service().Purchase("small_coin_pack", "buy_coins")).IsUnsaved);
    const int granted = Coins() - coins;
    // A folder at the path of the temporary file keeps billing.json from being written, so the
    // service cannot record that the purchase is finished. The player's saves are not affected.
    const std::filesystem::path inTheWay = Get<Engine::DataFolder>().Path() / "billing.json.tmp";
    std::filesystem::create_directories(inTheWay);
    Run(0.5);
    EXPECT_EQ(Unfinished(), 1u);
    // remove deletes a folder only when it is empty, and this one is.
    std::filesystem::remove(inTheWay);

    Restart();
    BootIntoLobby();
    EXPECT_EQ(Coins(), coins + granted);
    // A count of 2 would mean that the purchase handed over again had been granted again.
    EXPECT_EQ(Stored("BOUGHT_PURCHASE_small_coin_pack"), 1);
    EXPECT_EQ(Unfinished(), 0u);
}

// A phone's store restores what is owned for good, so that a lost save never takes back what was paid for once.
TEST_F(PurchaseTest, WhatIsOwnedForGoodComesBackFromTheBillingRecordWhenTheSavesLostIt) {
    Do("billing accept");
    BootIntoLobby();
    for (const char* product : {Products::RemoveAds, Products::WeeklySubscription})
        EXPECT_TRUE(Await(Service().Purchase(product, Paywalls::Base)).Success) << product;
    // Both purchases must be finished before the saves are damaged; otherwise they could come back
    // as unfinished ones and not as owned.
    Run(0.5);
    ASSERT_EQ(Unfinished(), 0u);

    Restart();
    // Only the two marks of ownership are deleted. The count of the purchase stays, and so shows
    // below that restoring does not grant again.
    Get<Engine::KeyValueStore>().Delete("PurchaseModel_NO_ADS");
    Get<Engine::KeyValueStore>().Delete("PurchaseModel_SUBSCRIPTION");
    BootIntoLobby();
    EXPECT_TRUE(Get<IPurchaseModel>().NoAds().Value());
    EXPECT_TRUE(Get<IPurchaseModel>().HasSubscription().Value());
    EXPECT_EQ(Stored("PurchaseModel_NO_ADS"), 1) << "saved again";
    EXPECT_EQ(Stored("BOUGHT_PURCHASE_remove_ads"), 1) << "nothing is granted twice";
}

TEST_F(PurchaseTest, CountsOfPurchasesStopAtTheLargest) {
    Get<PlatformSettings>().TestPurchases = true;
    // The largest int: both counters must stay there, and the purchase itself must still succeed.
    Do("set BOUGHT_PURCHASE_mega_bundle 2147483647");
    Do("set PurchaseAttempts 2147483647");
    BootIntoLobby();
    ASSERT_TRUE(RunUntil([this] { return PurchasesAreOn(); }, 10));
    EXPECT_TRUE(Await(Service().Purchase("mega_bundle", "")).Success);
    EXPECT_EQ(Stored("BOUGHT_PURCHASE_mega_bundle"), 2147483647);
    EXPECT_EQ(Stored("PurchaseAttempts"), 2147483647);
}

TEST_F(PurchaseTest, WithoutAPaywallAPurchaseFindsItsProductInAnyOfThem) {
    Do("billing accept");
    BootIntoLobby();
    ASSERT_TRUE(RunUntil([this] { return PurchasesAreOn(); }, 10));
    const int coins = Coins();
    EXPECT_TRUE(Await(Service().Purchase("small_coin_pack", "")).Success);
    EXPECT_GT(Coins(), coins);
}

TEST_F(PurchaseTest, EveryConfiguredProductHasAPrice) {
    BootIntoLobby();
    for (const StoreItemConfig& item : Get<IStoreConfigModel>()->StoreItemConfigs)
        EXPECT_NE(Service().GetPrice(item.PurchaseData.StorePurchase.PurchaseItemId), "") << item.Id;
    // The id of a tier is itself a product id, so each tier must be on offer in its paywall or it
    // could not be bought.
    for (const EndlessSaleRewardConfig& tier : Get<IEndlessSaleEventConfigModel>()->RewardConfigs)
        EXPECT_THAT(Offered("endless_sale"), Contains(tier.Id));
}

TEST_F(PurchaseTest, ASubscriberSeesTheSubscriptionVariants) {
    Do("billing accept");
    BootIntoLobby();
    // Taken before the purchase, to show that a list already held changes with the subscription
    // and need not be asked for again.
    const auto list = Service().GetProducts("base_paywall");
    EXPECT_TRUE(Await(Service().Purchase("weekly_subscription", "base_paywall")).Success);

    EXPECT_EQ(Stored("PurchaseModel_SUBSCRIPTION"), 1);
    EXPECT_THAT(list.Value(), Contains("small_coin_pack_subscribe"));
    EXPECT_THAT(list.Value(), Not(Contains("weekly_subscription")));
    EXPECT_THAT(Offered("no_ads"), ElementsAre("remove_ads", "remove_ads_medium"));
}

TEST_F(PurchaseTest, AMissingSubscriptionVariantIsAskedForTwiceInEachAttempt) {
    BootIntoLobby();
    const std::vector<std::string>& asked = Get<Billing>().PaywallRequests();
    // The variant that is missing is asked for a second time within the attempt, while those that
    // exist are asked for once.
    EXPECT_EQ(std::ranges::count(asked, "relax_mode_subscription"), 2);
    EXPECT_EQ(std::ranges::count(asked, "buy_coins_subscription"), 1);
    EXPECT_EQ(std::ranges::count(asked, "buy_coins"), 1);
}

TEST_F(PurchaseTest, AskingForAListRefreshesEveryListThatIsHeld) {
    BootIntoLobby();
    const auto base = Service().GetProducts("base_paywall");
    int heard = 0;
    Helmsa::Lifetime listening;
    // The false leaves out a first call on binding, so heard counts only later refreshes. The
    // lifetime must outlast the checks, as the listener goes with it.
    base.Bind(listening, [&heard] { ++heard; }, false);
    EXPECT_THAT(Offered("no_ads"), ElementsAre("remove_ads", "remove_ads_medium"));
    // The request was for another paywall, yet the list held for this one was refreshed and its
    // listener told.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Service().GetProducts("base_paywall").Source(), base.Source());
    EXPECT_EQ(heard, 2);

    // A weak pointer does not hold the list. With nobody else holding it, the list must be gone
    // once the next request has been made.
    const std::weak_ptr dropped = Service().GetProducts("coins_lack").Source();
    Offered("no_ads");
    EXPECT_TRUE(dropped.expired());
}

TEST_F(PurchaseTest, AProductThatThePaywallLacksNeverReachesTheSheet) {
    Do("billing accept");
    BootIntoLobby();
    const PurchaseResult result = Await(Service().Purchase("mega_bundle", "no_ads"));
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(result.Message, "Product by id: mega_bundle is null");
    ExpectLog(result.Message);
    ExpectLog("Fail get product from paywall no_ads");
}

TEST_F(PurchaseTest, APaywallWhoseProductsFailedIsAskedForAgain) {
    StandAt(QuietLevel);
    Get<IPaywallController>().UpdateAttribution("{}", AttributionSource::Attribution);
    Boot();
    // The first price shows that loading is under way. Cutting the network here lets the remaining
    // products fail.
    ASSERT_TRUE(RunUntil([this] { return Service().GetPrice("remove_ads") != ""; }));
    Do("net off");
    Run(0.5);
    Do("net on");
    ExpectLog("Can't get products");
    EXPECT_FALSE(PurchasesAreOn());
    // The attribution given before the boot waits until purchases are on, and is sent then.
    EXPECT_THAT(Get<Billing>().Attributions(), IsEmpty());

    ASSERT_TRUE(RunUntil([this] { return PurchasesAreOn(); }, 6));
    Run(0.1);
    EXPECT_THAT(Offered("buy_coins"), Contains("small_coin_pack"));
    EXPECT_TRUE(Get<Billing>().Attributions().contains("Attribution"));
}

TEST_F(PurchaseTest, TheFifthFailedRetryIsTheLast) {
    // A null in the patch removes the paywall from the catalogue, so each attempt to load it
    // fails.
    Do(R"(patch BillingCatalogue {"paywalls": {"relax_mode": null}})");
    Do("set GDPR_ACCEPTED 1");
    Boot();
    Run(45);
    const auto log = GetDriver().TakeLog();
    // Six errors are the first attempt and five retries; 45 seconds are long enough for a seventh
    // to show if there were one.
    EXPECT_EQ(std::ranges::count_if(log,
                                    [](const LogEntry& entry) {
                                        return entry.Level == Helmsa::LogLevel::Error &&
                                               entry.Text.starts_with("Can't get paywall relax_mode");
                                    }),
              6);
    EXPECT_FALSE(PurchasesAreOn());
}

TEST_F(PurchaseTest, ARejectedFallbackDoesNotKeepPurchasesOff) {
    // Both platforms get the unreadable text, so the test does not depend on which one it runs as.
    for (const char* platform : {"android", "ios"})
        Get<Engine::AssetStore>().OverrideText(std::string("PaywallsFallback/") + platform + "_paywalls", "?");
    BootIntoLobby();
    EXPECT_TRUE(PurchasesAreOn());
    ExpectLog("Fail to set paywalls fallback");
}

TEST_F(PurchaseTest, TheTestProviderSellsWithoutASheet) {
    Get<PlatformSettings>().TestPurchases = true;
    BootIntoLobby();
    const auto offer = Service().GetProducts("special_offer");
    const auto coins = Service().GetProducts("buy_coins");
    int heard = 0;
    Helmsa::Lifetime listening;
    offer.Bind(listening, [&heard] { ++heard; }, false);
    // The list can be held before purchases are on. It is empty at first, and the same list is
    // filled later, which the listener hears as its first call.
    EXPECT_THAT(offer.Value(), IsEmpty());
    ASSERT_TRUE(RunUntil([this] { return PurchasesAreOn(); }, 10));
    EXPECT_THAT(offer.Value(), ElementsAre("start_bundle"));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Service().GetProducts("special_offer").Source(), offer.Source());
    EXPECT_EQ(heard, 2);

    EXPECT_TRUE(Await(Service().Purchase("start_bundle", "")).Success);
    EXPECT_EQ(Stored("BOUGHT_PURCHASE_start_bundle"), 1);
    EXPECT_EQ(Stored("PurchaseAttempts"), 1);
    // A bundle that has been bought leaves every list that offered it, also those already held.
    EXPECT_THAT(offer.Value(), IsEmpty());
    EXPECT_THAT(coins.Value(), Not(Contains("start_bundle")));
    EXPECT_EQ(heard, 3);
    EXPECT_TRUE(Await(Service().Purchase("mega_bundle", "")).Success);
    EXPECT_EQ(heard, 4) << "told although nothing left the list";

    // Here a purchase, and not a request for a list, is what lets go of a list that nobody holds.
    const std::weak_ptr dropped = Service().GetProducts("no_ads").Source();
    Await(Service().Purchase("remove_ads", ""));
    EXPECT_TRUE(dropped.expired());
}

} // namespace
} // namespace Corvantis::Tessary
