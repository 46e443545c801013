// The ad rules and the player's consent, over the local mediation service.
#include "core/analytics/analytics_service.h"
#include "models/ads/ad_networks.h"
#include "models/ads/ads.h"
#include "models/legal/legal.h"
#include "platform/platform_settings.h"
#include "support/store_test.h"

namespace Corvantis::Tessary {
namespace {

// Drives the game through commands given to Do, taps and passing time, then judges ads and consent
// by the analytics events, the stored values and what is on the screen. AdsTest adds helpers that
// lift the level limits, try to show an interstitial and open the popup that offers a life for an
// ad. Settings that start-up reads are made before the boot, and Restart or Kill shows what
// outlives a launch.
class AdsTest : public StoreTest {
protected:
    IAdService& Ads() { return Get<IAdService>(); }

    void AllowAdsEverywhere(int interstitialDelay) {
        const Json rules{{"InterstitialMinLevel", 0},
                         {"BannerMinLevel", 0},
                         {"InterstitialDelay", interstitialDelay},
                         {"InterstitialAfterLose", true}};
        Do("remote " + Json{{"AdRemoteConfig", rules}}.dump());
    }

    // Awaiting the call does not tell whether an ad was shown, so the show events are counted
    // before and after. A true answer also starts a new delay for the next attempt.
    bool ShowsInterstitial() {
        const std::size_t before = CountEvents("ad_interstitial_show");
        Await(Ads().ShowInterstitialAfterLose());
        return CountEvents("ad_interstitial_show") > before;
    }

    void OpenOutOfLives() {
        Do("set LIVES_AMOUNT 2");
        BootIntoLobby();
        Tap("Lobby/LivesCounter/button");
    }
};

TEST_F(AdsTest, InterstitialsKeepTheirDistanceFromTheLaunchFromEachOtherAndFromRewardedAds) {
    AllowAdsEverywhere(60);
    Do("ads reward");
    BootIntoLobby();
    // Brings the time since launch to 55 seconds, whatever part of it the boot took. The delay is
    // 60, so the attempt at 55.1 fails and the one at 61.1 succeeds.
    Away(55 - GetWorld().GetScheduler().RealTime());
    Run(0.1);
    EXPECT_FALSE(ShowsInterstitial());
    Run(6);
    EXPECT_TRUE(ShowsInterstitial());
    EXPECT_EQ(LastParam("ad_interstitial_show", "type"), "lose");
    EXPECT_FALSE(ShowsInterstitial());

    Away(60);
    EXPECT_TRUE(Await(Ads().ShowRewarded("stars")));
    // After a full minute the last interstitial is no hindrance, so the refusal comes from the
    // rewarded ad. Its own distance is shorter than 60: after 5 seconds it holds, after 10.1 it is
    // over.
    Run(5);
    EXPECT_FALSE(ShowsInterstitial());
    Run(5.1);
    EXPECT_TRUE(ShowsInterstitial());
}

TEST_F(AdsTest, ALossWaitsForItsInterstitialToBeClosed) {
    AllowAdsEverywhere(0);
    PlayShortLevel();
    ASSERT_TRUE(RunUntil([this] { return IsVisible("InterstitialAd"); }));
    EXPECT_FALSE(IsVisible("InterstitialAd/close"));
    Run(4);
    EXPECT_FALSE(IsShowing("LoseOffer"));
    Tap("InterstitialAd/close");
    Until("LoseOffer");
}

TEST_F(AdsTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    OpenOutOfLives();
    Tap("OutOfLivesPopup/ad/button");
    Tap("RewardedAd/close");
    Run(1);
    EXPECT_EQ(Do("state")["lives"], 2);

    Tap("OutOfLivesPopup/ad/button");
    // While one rewarded ad is on the screen a second request is refused, and the events below
    // still carry the first one's type, lives and not stars.
    EXPECT_FALSE(Await(Ads().ShowRewarded("stars")));
    Run(5.2);
    Tap("RewardedAd/close");
    Run(1);
    EXPECT_EQ(Do("state")["lives"], 3);
    for (const char* event : {"ad_rewarded_show", "ad_reward_granted"}) {
        EXPECT_EQ(LastParam(event, "type"), "lives");
        EXPECT_EQ(LastParam(event, "item_id"), "single_live");
    }
    EXPECT_EQ(LastParam("ad_impression", "ad_format"), "REWARDED");
}

TEST_F(AdsTest, FailedLoadsAreRetriedWhileTheAdButtonGivesUp) {
    Do("ads none");
    OpenOutOfLives();
    ASSERT_TRUE(RunUntil([this] { return CountEvents("ad_rewarded_not_loaded") == 2; }, 5));
    // No third failure comes within 4.9 seconds; the next try falls in the following 0.3, and by
    // then ads can load. The button had already given up and stays hidden.
    Run(4.9);
    EXPECT_EQ(CountEvents("ad_rewarded_not_loaded"), 2);
    Do("ads reward");
    Run(0.3);
    EXPECT_TRUE(Ads().IsRewardedReady().Value());
    EXPECT_EQ(CountEvents("ad_reward_button_hidden"), 1);
    EXPECT_FALSE(IsVisible("OutOfLivesPopup/ad/button"));
}

TEST_F(AdsTest, RemovingAdsEndsBannersAndInterstitialsForGoodButNotRewards) {
    AllowAdsEverywhere(0);
    Do("billing accept");
    Play({{"apple", 3}});
    EXPECT_TRUE(IsVisible("BannerAd"));
    Await(Get<IPurchaseService>().Purchase("remove_ads", "no_ads"));
    EXPECT_EQ(Stored("PurchaseModel_NO_ADS"), 1);

    // The first pass checks the launch that made the purchase, the second a new launch after Kill,
    // which has to find it in storage.
    for (int launch = 0; launch < 2; ++launch) {
        Do("ads reward");
        EXPECT_FALSE(IsVisible("BannerAd"));
        EXPECT_FALSE(ShowsInterstitial());
        EXPECT_TRUE(Await(Ads().ShowRewarded("stars")));
        Kill();
        Play({{"apple", 3}});
    }
}

TEST_F(AdsTest, WithdrawnConsentStaysWithdrawnUntilItIsGivenAgain) {
    const auto answer = [this](const std::string& button) {
        // The flow is started but not awaited until the button is tapped, because it waits for
        // that answer and awaiting it first would not end.
        const Helmsa::Promise<> flow = Get<ILegalService>().RequestGdprChoicesChanging();
        Tap("ConsentForm/" + button);
        Await(flow);
    };
    BootIntoLobby();
    EXPECT_EQ(Stored("AdsConsentAccepted"), 1);
    answer("decline");

    Restart();
    Do("net off");
    BootIntoLobby();
    EXPECT_FALSE(Get<IAnalyticsService>().IsInit());

    Restart();
    BootIntoLobby();
    EXPECT_EQ(Stored("AdsConsentAccepted"), 0);
    EXPECT_FALSE(Get<IAnalyticsService>().IsInit());
    answer("accept");
    EXPECT_TRUE(Get<IAnalyticsService>().IsInit());
    EXPECT_EQ(LastParam("mediation_consent", "consent_source"), "manual");

    Do("net off");
    EXPECT_THROW(Await(Get<ILegalService>().RequestGdprChoicesChanging()), std::exception);
    ExpectLog("Failed to show CMP flow");
}

TEST_F(AdsTest, ConsentGivenDuringTheFirstStartIsReported) {
    Get<PlatformSettings>().AsksConsentAtStart = true;
    BootIntoLobby();
    EXPECT_EQ(LastParam("mediation_consent", "consent_source"), "initialization");
    EXPECT_EQ(Stored("AdsConsentAccepted"), 1);
}

TEST_F(AdsTest, ConsentRefusedDuringTheFirstStartIsNotOverruled) {
    Get<PlatformSettings>().AsksConsentAtStart = true;
    StandAt(QuietLevel);
    Boot();
    Tap("ConsentForm/decline");
    Run(1);
    EXPECT_EQ(Stored("AdsConsentAccepted"), 0);
    EXPECT_FALSE(Get<ILegalModel>().IsGdprAccepted().Value());
    EXPECT_FALSE(Get<IAnalyticsService>().IsInit());
}

TEST(MediationNetworkTest, NamesMapByKeywordInAnyCase) {
    // Row three names two networks and gets the first; the word Exchange alone, in row five, is
    // not enough for a match.
    const std::pair<const char*, const char*> cases[] = {{"Lanternfly", "Lanternfly"},
                                                         {"LANTERNFLY_EXCHANGE", "LanternflyExchange"},
                                                         {"Brightmoth via Lanternfly Exchange", "Brightmoth"},
                                                         {"quillpost ads", "Quillpost"},
                                                         {"Some Exchange", "Unknown"},
                                                         {"", "Unknown"}};
    for (const auto& [name, network] : cases)
        EXPECT_EQ(MediationNetwork::FromMediationSdkName(name), network) << name;
}

} // namespace
} // namespace Corvantis::Tessary
