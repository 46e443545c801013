// The store, by taps: buying, failing, and the ways in and out.
#include "core/localization/localization_model.h"
#include "core/ui/anchors/views_container.h"
#include "drive/ui_survey.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "models/levels/levels.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/reward_ids.h"
#include "models/rewards/rewards.h"
#include "models/store/store.h"
#include "plinthos/view_manager.h"
#include "support/store_test.h"
#include "views/store/store_animations.h"
#include "views/store/store_shelf.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Buys, cancels and fails purchases in the store, and enters it from the lobby, its tab, a lost
// level, the lives popup and directly through the view manager. A purchase goes through the
// purchase sheet, or straight to its result once billing is told to accept. The outcome is then
// read from the balance, stored values, events, log and visible nodes. Further tests work below
// the taps, on the shelf's reuse of cards, the text of reward cells and the schedule that decides
// which window is due.
class StoreWindowTest : public StoreTest {
protected:
    void OpenFromLobby() {
        BootIntoLobby();
        Tap("storeButton/button");
        Run(2);
    }

    /// Each as its name, and its "type" if it has one.
    std::vector<std::string> PurchaseEvents() {
        std::vector<std::string> events;
        // The answer is kept in the loop's own initializer because the events are references into
        // it. An event without a type still gets the separating space, which is why a test expects
        // "purchase_coins " with a blank at its end.
        for (const Json answer = Do("events"); const Json& event : answer["events"])
            if (const std::string name = event["name"]; name.starts_with("purchase_"))
                events.push_back(name + ' ' + event["params"].value("type", ""));
        return events;
    }

    // The greater value is the higher place on the screen, so a list in order gives falling
    // values.
    float TopOf(std::string_view path) { return Engine::ScreenRect(*FindUi(GetWorld(), path).Node).Max.y; }
};

TEST_F(StoreWindowTest, ACoinPackIsGrantedOnceAndTheStoreStays) {
    OpenFromLobby();
    const int coins = Coins();
    Tap("Store/small_coin_pack/buy");
    EXPECT_TRUE(IsShowing("Spinner"));
    // Empties the sounds gathered so far, so that the later check for the chest covers only what
    // follows the tap on the sheet.
    GetDriver().TakeSounds();
    Tap("PurchaseSheet/buy");
    Until("SuccessfulPurchase");
    Run(0.5);
    EXPECT_THAT(GetDriver().TakeSounds(), Not(Contains("ChestOpen")));
    // The match is exact, so a second success or a second coin event would fail it: this is what
    // shows that the pack was granted once.
    EXPECT_THAT(PurchaseEvents(),
                ElementsAre("purchase_general attempt", "purchase_general success", "purchase_coins "));

    Tap("SuccessfulPurchase/continue");
    Run(1);
    EXPECT_TRUE(IsShowing("Store"));
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_EQ(TextOf("Store/CoinsCounter/value"), std::to_string(coins + 500));
    EXPECT_EQ(Stored("BOUGHT_PURCHASE_small_coin_pack"), 1);
}

// As the picture of the store writes them: four digits close up, five and more in thousands.
TEST_F(StoreWindowTest, CoinCountsStandInThousandsFromFiveDigitsOn) {
    OpenFromLobby();
    // The thousands are set apart by a non-breaking space, so an ordinary space in the expected
    // text would not match.
    const std::pair<const char*, const char*> cards[] = {
        {"large_coin_pack", "3000"}, {"bucket_coin_pack", "17\u00A0500"}, {"barrel_coin_pack", "40\u00A0000"}};
    for (const auto& [card, text] : cards)
        EXPECT_EQ(TextOf(std::string("Store/") + card + "/cell"), text) << card;
}

// The store's own counter shows the balance already, and the coins are seen to fly into it with their amount.
TEST_F(StoreWindowTest, BoughtCoinsFlyIntoTheStoresCounter) {
    Do("billing accept");
    OpenFromLobby();
    std::vector<ContainerType> arrivals;
    Get<IProceduralAnimationService>().RewardReachTarget.Add(
        Helmsa::Scope(), [&](ContainerType container) { arrivals.push_back(container); });
    Tap("Store/small_coin_pack/buy");
    Tap("SuccessfulPurchase/continue");
    // The amount is on screen only during the flight, so the test waits for it frame by frame, for
    // at most a second, instead of running a fixed time.
    EXPECT_TRUE(RunUntil([&] { return IsVisible("ProceduralAnimationView/amount"); }, 1));
    EXPECT_EQ(TextOf("ProceduralAnimationView/amount"), "+500");
    const auto drawOrder = [this](std::string_view path) {
        return Engine::Canvas::RootOf(*FindUi(GetWorld(), path).Node)->SortOrder();
    };
    // The root canvases are compared, since the flying coins and the counter belong to different
    // views; the higher sort order is drawn on top.
    EXPECT_GT(drawOrder("ProceduralAnimationView/amount"), drawOrder("Store/CoinsCounter"));
    Run(3);
    // One pack of 500 sends nine coins, and the list is compared whole, so neither a missing
    // arrival nor one of another kind gets through.
    EXPECT_EQ(arrivals, std::vector(9, ContainerType::Coin));
    // The lobby has a coin counter too. The anchor registered for coins must have its centre
    // inside the store's counter, or the coins would fly to another place.
    const BaseViewComponent* anchor = Get<IViewsContainerManager>().GetView<BaseViewComponent>(ContainerType::Coin);
    ASSERT_TRUE(anchor);
    EXPECT_TRUE(
        FindUi(GetWorld(), "Store/CoinsCounter").Bounds.Contains(Engine::ScreenRect(anchor->GetNode()).Center()));
}

TEST_F(StoreWindowTest, WhileProgressCannotBeSavedTheStoreSellsNothingAndSaysWhy) {
    OpenFromLobby();
    const int coins = Coins();
    // The disk fills up only after the store is open, so the refusal has to come from the buy
    // button and not from the way in.
    Do("disk full");
    Tap("Store/small_coin_pack/buy");
    Until("Message");
    EXPECT_FALSE(IsVisible("PurchaseSheet/buy"));
    EXPECT_EQ(TextOf("Message/title"), "Cannot save");
    EXPECT_THAT(TextOf("Message/description"), testing::StartsWith("The device is out of space"));
    Tap("Message/confirm");
    Until("ToastMessage");
    EXPECT_EQ(TextOf("ToastMessage/text"), "Progress cannot be saved: the device is out of space");
    EXPECT_EQ(Coins(), coins);

    // The same store is used again without a restart: once saving works, the pack must sell as
    // usual.
    Do("disk ok");
    Do("billing accept");
    Run(0.5);
    Tap("Store/small_coin_pack/buy");
    Until("SuccessfulPurchase");
    EXPECT_EQ(Coins(), coins + 500);
    ExpectLog("Could not write player.db");
}

TEST_F(StoreWindowTest, ACancelledPurchaseSaysSoAndChangesNothing) {
    OpenFromLobby();
    const int coins = Coins();
    Tap("Store/small_coin_pack/buy");
    // Closing the sheet is how a player cancels, and it is reported as a failure with code 1.
    Tap("PurchaseSheet/close");
    Until("Message");
    Run(0.5);
    EXPECT_EQ(TextOf("Message/title"), "Oops!");
    EXPECT_THAT(TextOf("Message/description"), testing::StartsWith("The purchase did not go through"));
    EXPECT_EQ(TextOf("Message/confirm"), "OK");
    EXPECT_EQ(LastParam("purchase_general", "reason_fail"), "Code: 1\nMessage: Cancelled");
    EXPECT_EQ(LastParam("purchase_general", "purchase_type"), "coins");
    EXPECT_EQ(Coins(), coins);
    // Null and not 0: a cancelled purchase leaves no record behind, not even an empty one.
    EXPECT_EQ(Stored("BOUGHT_PURCHASE_small_coin_pack"), nullptr);
}

TEST_F(StoreWindowTest, TheSpinnerClosesWhenGrantingThrows) {
    Do("billing accept");
    OpenFromLobby();
    // The listener throws while the reward is being handed out, after billing has accepted, so the
    // spinner has to close on the failing path as well.
    Get<IRewardsService>().CollectedReward.Add({}, [] { throw std::runtime_error("broken counter"); });
    Tap("Store/small_coin_pack/buy");
    Run(1);
    EXPECT_FALSE(IsShowing("Spinner"));
    ExpectLog("broken counter");
}

TEST_F(StoreWindowTest, TheStorePageDropsWhatIsOwnedAndKeepsItsOrder) {
    Do("billing accept");
    BootIntoLobby();
    Tap("storeTab");
    Run(2);
    Tap("storePage/remove_ads/buy");
    Tap("SuccessfulPurchase/close");
    Run(0.5);
    EXPECT_EQ(LastParam("purchase_remove_ads", "screen"), "MainScreen");
    EXPECT_FALSE(IsVisible("storePage/remove_ads"));
    // With the owned item gone, the bundle, the simple offer and the coin pack must still follow
    // one another from top to bottom.
    EXPECT_GT(TopOf("storePage/research_bundle"), TopOf("storePage/Simple"));
    EXPECT_GT(TopOf("storePage/Simple"), TopOf("storePage/small_coin_pack"));

    // The purchase reaches beyond the store page: the lobby's own button for the offer has to go
    // as well.
    Tap("lobbyTab");
    Run(0.5);
    EXPECT_FALSE(IsVisible("noAdsButton"));
}

TEST_F(StoreWindowTest, OfflineTheButtonGivesUpAndTheStoreExplains) {
    Do("net off");
    BootIntoLobby();
    EXPECT_TRUE(IsVisible("storeButton/loading"));
    // The button first shows that it is loading and within ten seconds hides altogether. The coin
    // counter stays usable, and tapping it brings the explanation.
    Run(10);
    EXPECT_FALSE(IsVisible("storeButton"));

    Tap("Lobby/CoinsCounter/button");
    Until("Message");
    EXPECT_EQ(CountEvents("store_was_not_shown"), 1);
    Do("net on");
    // The button comes back by itself, without a tap or a restart, so the wait allows up to 12
    // seconds for it.
    EXPECT_TRUE(RunUntil([this] { return IsVisible("storeButton/icon"); }, 12));
}

// Each card waits two frames at its start, further right the later it comes, and then slides into place, the later
// ones taking longer.
TEST_F(StoreWindowTest, TheCardsSlideInFromTheirStartsOneSlowerThanTheOther) {
    BootIntoLobby();
    Tap("storeButton/button");
    // The two seconds in OpenFromLobby would run past the slide, so this test stops at the first
    // frame that shows the store.
    ASSERT_TRUE(RunUntil([this] { return IsShowing("Store"); }));
    const std::vector<StoreItemView*> cards = FindUi(GetWorld(), "Store").Node->GetAllInChildren<StoreItemView>();
    ASSERT_GE(cards.size(), 2u);
    const auto moving = [&](std::size_t index) { return cards[index]->GetNode().Find("card")->AnchoredPosition(); };
    const BundleAnimationData& data = StoreAnimations::Bundle;
    for (int frame = 0; frame < 2; ++frame) {
        // Card 0 is expected at the start position itself and card 1 at an x smaller by 50. The
        // check comes before each step, so both waiting frames are covered.
        for (std::size_t index = 0; index < 2; ++index)
            EXPECT_EQ(moving(index), Engine::Vec2(data.StartPosition) + Engine::Vec2(-50.0f * index, 0)) << frame;
        GetDriver().Step();
    }
    // Half a second is enough for the first card but not for the second, which needs up to 0.1 s
    // more.
    Run(0.5);
    EXPECT_EQ(moving(0), Engine::Vec2(data.EndPosition));
    EXPECT_NE(moving(1), Engine::Vec2(data.EndPosition));
    Run(0.1);
    EXPECT_EQ(moving(1), Engine::Vec2(data.EndPosition));
}

TEST_F(StoreWindowTest, AWindowWithNothingToSellClosesAtOnceAndGoesOn) {
    BootIntoLobby();
    bool isContinued = false;
    // The callback writes to a local variable, so it has to run before the test returns; the last
    // check shows that it has.
    Get<Plinthos::IViewManager>().Open(
        "PopupLayer", "Store", std::make_shared<StoreWindowPayload>("bare", "test", [&] { isContinued = true; }));
    ExpectLog("Fail load paywall bare");
    // No longer than the popup takes to leave.
    Run(0.2);
    // The window is reported as shown even though it had nothing to sell and closed again.
    EXPECT_EQ(LastParam("store_list_shown", "item_id"), "bare");
    EXPECT_FALSE(IsShowing("Store"));
    EXPECT_TRUE(isContinued);
}

// Whatever its template says, the no-ads button opens its own offer for the lobby.
TEST_F(StoreWindowTest, TheNoAdsButtonOpensItsOfferForTheLobby) {
    std::string button = Get<Engine::AssetStore>().LoadMarkup("StoreEntryButton");
    // Both spellings are 16 characters long, so only the value changes. If the template lost this
    // attribute, find would return npos and replace would throw, so the test cannot pass on an
    // unchanged template.
    button.replace(button.find("location=\"lobby\""), 16, "location=\"shelf\"");
    // The changed markup must be in place before the boot, since the lobby makes its buttons then.
    Get<Engine::Templates>().AddText("StoreEntryButton", button);
    BootIntoLobby();
    Tap("noAdsButton/button");
    Until("NoAdsOffer");
    EXPECT_EQ(CountEvents("store_remove_ads_pressed"), 1);
    EXPECT_EQ(LastParam("store_list_shown", "screen"), "lobby");
    EXPECT_EQ(LastParam("store_list_shown", "item_id"), "no_ads");
}

TEST_F(StoreWindowTest, TooFewCoinsLeadToTheStoreAndBackWithTheBannerAside) {
    // A minimum level of 0 lets the banner show in this level; otherwise its absence under the
    // store would prove nothing.
    Do(R"(remote {"AdRemoteConfig": {"BannerMinLevel": 0}})");
    Do("set COINS_AMOUNT 0");
    PlayShortLevel();
    Tap("LoseOffer/buy");
    Until("Store");
    // The two ways in are told apart by the event: "coins_lack" after a purchase that the balance
    // could not cover, "buy_coins" from the coin pill.
    EXPECT_EQ(LastParam("store_list_shown", "item_id"), "coins_lack");
    EXPECT_FALSE(IsVisible("BannerAd"));

    Tap("Store/close");
    Until("LoseOffer");
    EXPECT_TRUE(IsVisible("BannerAd"));

    // The balance over the offer leads there too, as every coin pill does.
    Tap("LoseOffer/CoinsCounter/button");
    Until("Store");
    EXPECT_EQ(LastParam("store_list_shown", "item_id"), "buy_coins");
    Tap("Store/close");
    Until("LoseOffer");
}

TEST_F(StoreWindowTest, OpensOverTheOutOfLivesPopupWhichThenTakesTheCoins) {
    Do("set COINS_AMOUNT 0");
    Do("set LIVES_AMOUNT 2");
    Do("billing accept");
    BootIntoLobby();
    Tap("Lobby/LivesCounter/button");
    Tap("OutOfLivesPopup/buy");
    Run(2);
    Tap("Store/medium_coin_pack/buy");
    Tap("SuccessfulPurchase/continue");
    Tap("Store/close");
    // The first tap on this button had no coins to spend and led to the store. Now the pack has
    // paid in, and the same button fills the lives from 2 to 5.
    Tap("OutOfLivesPopup/buy");
    EXPECT_EQ(Do("state")["lives"], 5);
}

TEST_F(StoreWindowTest, ACardThatTheShelfDidNotMakeIsDestroyedWhenReleased) {
    OpenFromLobby();
    Engine::Node& shelf = *FindUi(GetWorld(), "Store/shelf").Node;
    // Made straight from the template and not through Show, so the shelf has no record of this
    // card although it is the card's parent.
    auto& stranger = *GetWorld().Get<Engine::Templates>().Instantiate("StoreCoinsCard", shelf).Get<StoreItemView>();
    shelf.Get<StoreShelf>()->Release(stranger);
    ExpectLog("storeItemView released, but is created without this specific factory! It will be destroyed.");
    // Read right after the release with no frame run in between, while the node is marked for
    // destruction but can still be asked.
    EXPECT_TRUE(stranger.GetNode().IsDoomed());
}

// A card put aside comes back for an item of its id and its type, the latest put aside first.
TEST_F(StoreWindowTest, ACardComesBackOnlyForItsIdAndTypeLatestFirst) {
    OpenFromLobby();
    auto& shelf = *FindUi(GetWorld(), "Store/shelf").Node->Get<StoreShelf>();
    // The items share one id and differ only in type, so a card that came back for the id alone
    // would show up as a wrong match.
    const auto item = [](StoreType type) {
        return StoreItemModel{.Id = "probe", .Type = type, .Rewards = {{nullptr, {RewardIds::Coins, 10}}}};
    };
    shelf.Show({item(StoreType::Simple), item(StoreType::Bundle), item(StoreType::Bundle)});
    const std::vector<StoreItemView*> first = shelf.Cards();
    ASSERT_EQ(first.size(), 3u);
    // All three cards are put aside in order before one is taken, so the second bundle card,
    // first[2], lies on top and is chosen.
    shelf.Show({item(StoreType::Bundle)});
    EXPECT_THAT(shelf.Cards(), ElementsAre(first[2]));
    // Now first[2] is put aside again, above first[1]. The first bundle takes first[2], the simple
    // item passes over the bundles to first[0], and the last bundle gets first[1].
    shelf.Show({item(StoreType::Bundle), item(StoreType::Simple), item(StoreType::Bundle)});
    EXPECT_THAT(shelf.Cards(), ElementsAre(first[2], first[0], first[1]));
}

// A reward of nothing shows no count, and its cell shows none again, whatever it is given later.
TEST_F(StoreWindowTest, ARewardCellThatHidItsCountKeepsItHidden) {
    OpenFromLobby();
    std::optional<StoreRewardItem*> withCount;
    // Not every cell has a count, so those without one are passed over; of the others the last one
    // found is used.
    for (StoreRewardItem* cell : FindUi(GetWorld(), "Store").Node->GetAllInChildren<StoreRewardItem>())
        if (cell->GetNode().Find("count"))
            withCount = cell;
    ASSERT_TRUE(withCount);
    StoreRewardItem& cell = **withCount;
    const Engine::Node& count = *cell.GetNode().Find("count");
    cell.Init({nullptr, {RewardIds::Coins, 0}});
    EXPECT_FALSE(count.IsActiveSelf());
    // The same cell now gets 25, a value that would normally be written, and the count must stay
    // off.
    cell.Init({nullptr, {RewardIds::Coins, 25}});
    EXPECT_FALSE(count.IsActiveSelf());
}

// A cell writes the value alone, or through the mask that its template gives the kind of reward; the store's cards
// give them so that items read "x3" and hours "2h", while coins stand bare.
TEST_F(StoreWindowTest, ARewardCellFormatsItsCountThroughItsMask) {
    BootIntoLobby();
    auto& templates = Get<Engine::Templates>();
    templates.AddText("BareCell", R"(<StoreRewardItem><Label name="count"/></StoreRewardItem>)");
    templates.AddText("MaskedCell",
                      R"(<StoreRewardItem countMask="count: STORE_COUNT, time: TIME_HOURS">
                           <Label name="count"/>
                         </StoreRewardItem>)");
    // Time is given in seconds and written in whole hours, cut off: 7200 gives 2, while 7199 gives
    // 1. Coins have no entry in the mask of MaskedCell, so 15000 is only grouped, with a
    // non-breaking space.
    const struct {
        const char* Cell;
        Reward Given;
        const char* Text;
    } cases[] = {
        {"BareCell", {RewardIds::Coins, 250}, "250"},
        {"BareCell", {RewardIds::InfinityLives, 7200}, "2"},
        {"BareCell", {RewardIds::Magnet, 3}, "3"},
        {"MaskedCell", {RewardIds::Magnet, 3}, "x3"},
        {"MaskedCell", {RewardIds::InfinityLives, 7200}, "2h"},
        {"MaskedCell", {RewardIds::Coins, 15000}, "15\u00A0000"},
        {"StoreRewardCell", {RewardIds::Magnet, 3}, "x3"},
        {"StoreRewardCell", {RewardIds::InfinityLives, 7199}, "1h"},
        {"StoreCoinsCard", {RewardIds::Coins, 250}, "250"},
    };
    for (const auto& row : cases) {
        Engine::Node& made = templates.Instantiate(row.Cell, GetWorld().Root());
        // The cell may be the made node itself, as in BareCell, or lie deeper, as in a whole coins
        // card, so it is searched for.
        StoreRewardItem& cell = *made.GetInChildren<StoreRewardItem>();
        cell.Init({nullptr, row.Given});
        EXPECT_EQ(cell.GetNode().Find("count")->Get<Engine::Label>()->Text(), row.Text)
            << row.Cell << " " << row.Given.Id;
        made.Destroy();
    }
}

TEST_F(StoreWindowTest, AnItemWithoutACardIsLeftOut) {
    // The patch goes in before the boot. The item without a card stands first in the paywall, so
    // the pack after it shows that the rest of the list is still built.
    Do(R"(patch BillingCatalogue {"paywalls": {"base_paywall": ["quenby_g_rmt", "small_coin_pack"]}})");
    OpenFromLobby();
    EXPECT_TRUE(IsVisible("Store/small_coin_pack"));
    ExpectLog("No template for store item quenby_g_rmt");
}

TEST_F(StoreWindowTest, TheScheduleNamesTheWindowThatIsDue) {
    PatchConfig(
        R"({"storeOpenConfig": {"MinLevelNoAds": 5, "StepNoAds": 3, "MinLevel": 6, "MaxLevel": 12, "Step": 2}})");
    BootIntoLobby();
    // The rows fit a count from the level before the one set. Level 6 counts as 5, the first for
    // no-ads, and 9 as 8 = 5 + 3. There the store is due too (6 + 2), and no-ads wins. Level 13
    // counts as 12, the last for the store; 17 counts as 16, past its range and off the no-ads
    // steps.
    const std::pair<int, std::string> cases[] = {{3, ""},           {6, "NoAdsOffer"},  {7, "Store"},  {8, ""},
                                                 {9, "NoAdsOffer"}, {12, "NoAdsOffer"}, {13, "Store"}, {17, ""}};
    for (const auto& [level, view] : cases) {
        Await(Get<ILevelService>().SetCheatLevel(level));
        // No window due comes back as an empty optional, which the default turns into an empty
        // name to match the "" rows.
        EXPECT_EQ(Get<IStoreService>().CanOpenStoreByLevel().value_or(DueStoreWindow{}).ViewName, view) << level;
    }
}

TEST_F(StoreWindowTest, EveryCardsTextsFitInRussian) {
    // Set before the boot, which starts the game with this screen; the great height leaves room
    // for long lists of cards.
    Options.ScreenSize = {1080, 12000};
    BootIntoLobby();
    Get<ILocalizationService>().SetLocale("RU");
    const std::pair<const char*, const char*> windows[] = {{"Store", Paywalls::Base},
                                                           {"SpecialOffer", Paywalls::SpecialOffer},
                                                           {"NoAdsOffer", Paywalls::NoAds},
                                                           {"RelaxModeOffer", Paywalls::RelaxMode}};
    for (const auto& [view, paywall] : windows) {
        Await(
            Get<Plinthos::IViewManager>().Open("PopupLayer", view, std::make_shared<StoreWindowPayload>(paywall, "")));
        Run(2);
        // The survey covers the whole world and not just the window opened last, so a failure can
        // name a label elsewhere; the path tells which. Nodes without a label are passed over.
        for (const UiNode& ui : SurveyUi(GetWorld()))
            EXPECT_FALSE(ui.Label() && ui.Label()->Overflows()) << ui.Path;
    }
}

} // namespace
} // namespace Corvantis::Tessary
