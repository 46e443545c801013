// The popups around the end of a level: the lose offer, the win, and pausing and leaving.
#include "core/time/date_time.h"
#include "core/view_management/view_names.h"
#include "engine/assets/asset_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "models/coins/coins_purchases.h"
#include "models/game/level_views.h"
#include "models/levels/levels.h"
#include "models/lives/lives.h"
#include "models/offers/offers.h"
#include "models/portal/portal_service.h"
#include "models/rewards/reward_ids.h"
#include "models/rewards/rewards.h"
#include "plinthos/view_manager.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

class ResultsTest : public LevelTest {
protected:
    void RunOutOfTime() {
        Field().SetLeftTime(0.1f);
        Until("LoseOffer");
    }

    void Win() {
        Play({{"apple", 3}});
        Take({"apple", "apple", "apple"});
        Until("WinPopup");
    }

    const PurchaseLevel& ExtraTime(int level) {
        return Get<ICoinsPurchaseModel>().GetPurchase(PurchaseIds::AddTime).Item(level);
    }
    int State(const char* name) { return Do("state")[name]; }

    /// Stored as a purchase in an earlier run would have left it, so that the next level starts under it.
    void GrantUnlimitedLivesBeforeBoot(double seconds) {
        const auto sinceEpoch = GetDriver().GetClock().UtcNow().time_since_epoch();
        const Ticks now =
            UnixEpochTicks + std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count() * TicksPerSecond;
        Do(fmt::format(R"(set INFINITE_LIVES_TIME "{}")", now + SecondsToTicks(static_cast<float>(seconds))));
    }
    /// With the pause popup open, so that the level's countdown stands still meanwhile.
    void OutliveUnlimitedLives(double seconds) {
        Away(seconds + 1);
        Run(0.1);
        ASSERT_FALSE(Get<ILivesModel>().InfinityLivesMode().Value());
    }

    /// How dark the darkest scrim on the popup layer is drawn, its groups' fades included.
    float PopupScrim() {
        return DarkestScrim(Get<Plinthos::IViewManager>().GetLayer(LayerNames::PopupLayer).Container(), 1);
    }
    static float DarkestScrim(const Engine::Node& node, float opacity) {
        if (!node.IsActive())
            return 0;
        float darkest = 0;
        for (const auto& component : node.Components())
            if (const auto* element = dynamic_cast<const Engine::CanvasElement*>(component.get());
                element && element->IsActiveAndEnabled())
                opacity *= element->GroupOpacity();
        if (const auto* scrim = node.Get<Engine::Graphic>(); scrim && node.Name() == "scrim")
            darkest = opacity * scrim->Alpha();
        for (const auto& child : node.Children())
            darkest = std::max(darkest, DarkestScrim(*child, opacity));
        return darkest;
    }
};

TEST_F(ResultsTest, EachTimeOutCostsMoreAndADoubleTapPaysOnce) {
    Do("set COINS_AMOUNT 5000");
    Play({{"apple", 3}});
    for (const int level : {0, 1}) {
        RunOutOfTime();
        const int coins = State("coins");
        EXPECT_EQ(TextOf("LoseOffer/buy/price"), std::to_string(ExtraTime(level).Price));
        Tap("LoseOffer/buy");
        Do("tap LoseOffer/buy");
        Run(0.5);
        EXPECT_EQ(State("coins"), coins - ExtraTime(level).Price);
        EXPECT_EQ(CountSound("ExtraTime"), 1);
        EXPECT_NEAR(TimeLeft(), ExtraTime(level).Value, 1);
    }
    EXPECT_EQ(EventsNamed("time_get_more_level_fail_pressed").size(), 2u);
}

// Relax mode hides the price and shows its infinity panel for both reasons; only an infinite help of the loss's own
// kind makes it free.
TEST_F(ResultsTest, RelaxModeHidesThePriceButOnlyAnInfiniteHelpIsFree) {
    Do("set COINS_AMOUNT 5000");
    Play({{"apple", 3}});
    Get<IRewardsService>().CollectReward({RewardIds::InfinityCleaning, 3600});
    ASSERT_TRUE(Get<IRelaxModeOfferService>().IsRelaxModeActive().Value());
    RunOutOfTime();
    const int coins = State("coins");
    EXPECT_FALSE(IsVisible("LoseOffer/buy/price"));
    EXPECT_TRUE(IsVisible("LoseOffer/buy/infinityPanel"));
    Tap("LoseOffer/buy");
    Run(0.5);
    EXPECT_EQ(State("coins"), coins - ExtraTime(0).Price);

    Get<IRewardsService>().CollectReward({RewardIds::InfinityExtraTime, 3600});
    RunOutOfTime();
    EXPECT_FALSE(IsVisible("LoseOffer/buy/price"));
    Tap("LoseOffer/buy");
    Run(0.5);
    EXPECT_EQ(State("coins"), coins - ExtraTime(0).Price);
}

// A player who cannot pay may give up at once; any change of relax mode takes that button away.
TEST_F(ResultsTest, AChangeOfRelaxModeTakesAwayTheGiveUpButton) {
    Do("set COINS_AMOUNT 0");
    Play({{"apple", 3}});
    RunOutOfTime();
    Run(0.5);
    EXPECT_TRUE(IsVisible("LoseOffer/tryAgain"));
    Get<IRewardsService>().CollectReward({RewardIds::InfinityCleaning, 60});
    ASSERT_TRUE(Get<IRelaxModeOfferService>().IsRelaxModeActive().Value());
    Run(0.1);
    EXPECT_FALSE(IsVisible("LoseOffer/tryAgain"));
    Away(61);
    Run(0.1);
    ASSERT_FALSE(Get<IRelaxModeOfferService>().IsRelaxModeActive().Value());
    EXPECT_TRUE(IsShowing("LoseOffer"));
    EXPECT_FALSE(IsVisible("LoseOffer/tryAgain"));
}

TEST_F(ResultsTest, TooFewCoinsLeadToTheStoreAndBackAndTwoClosesGiveUp) {
    Do("set COINS_AMOUNT 0");
    Play({{"apple", 3}});
    RunOutOfTime();
    Tap("LoseOffer/buy");
    Tap("Store/close");
    Tap("LoseOffer/close");
    Run(0.5);
    EXPECT_TRUE(IsVisible("LoseOffer/loseItems"));
    EXPECT_EQ(Do("get WasGameClosed")["value"], 1);
    Tap("LoseOffer/close");
    Until("TryAgainPopup");
    EXPECT_EQ(Do("get WasGameClosed")["value"], 0);
}

TEST_F(ResultsTest, ARetryWithoutALifeStartsOnceOneIsBought) {
    Do("set LIVES_AMOUNT 1");
    Do("set COINS_AMOUNT 9000");
    Play({{"apple", 3}});
    RunOutOfTime();
    Tap("LoseOffer/close");
    Tap("LoseOffer/close");
    Tap("TryAgainPopup/restart");
    Tap("OutOfLivesPopup/buy");
    EXPECT_TRUE(RunUntil([this] { return Do("state")["playing"] == true; }));
    EXPECT_EQ(EventsNamed("lives_get_more_try_again_pressed").size(), 1u);
}

TEST_F(ResultsTest, TheFirstWinCountsItsStarsAndLeadsStraightOn) {
    Do("set FirstGameTutorial 1");
    StandAt(0);
    BootIntoPlay();
    Field().SetLeftTime(Field().MaxTime().Value().value() * 0.35f);
    Do("play win");
    Until("WinPopup");
    EXPECT_EQ(CountSound("LevelCompleteStar1"), 1);
    Run(0.35);
    EXPECT_EQ(CountSound("LevelCompleteStar2"), 1);
    Run(1);
    EXPECT_EQ(CountSound("LevelCompleteStar3"), 0);

    Tap("WinPopup/continue");
    EXPECT_TRUE(RunUntil([this] { return Do("state")["playing"] == true; }));
    EXPECT_EQ(LastParam("victory_modal_continue", "level_num"), "0");
    EXPECT_EQ(State("level"), 1);
}

// The win popup takes over the dark from the celebration, so that the field never shows between them.
TEST_F(ResultsTest, TheDarkPassesFromTheCelebrationToTheWinPopupWithoutAGap) {
    Play({{"apple", 3}});
    Take({"apple", "apple", "apple"});
    Until("CongratulationsView");
    Run(1);
    const float dark = PopupScrim();
    ASSERT_GT(dark, 0.7f);
    ASSERT_TRUE(RunUntil([&]() -> bool {
        EXPECT_GE(PopupScrim(), dark - 0.03f);
        return IsShowing("WinPopup");
    }));
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_GE(PopupScrim(), dark - 0.03f) << frame;
        GetDriver().Step();
    }
}

TEST_F(ResultsTest, TheAdPaysTheStarsAgainOnlyWhenItIsWatched) {
    for (const auto& [outcome, extraStars] : {std::pair{"reward", 3}, std::pair{"dismiss", 0}}) {
        Do(fmt::format("ads {}", outcome));
        Win();
        const int stars = State("stars");
        Tap("WinPopup/ad/button");
        Until("MainScreen");
        EXPECT_EQ(State("stars"), stars + extraStars) << outcome;
        Restart();
    }
}

// The portal items have a panel of their own beside the other finds, grey while there are none; it shows from the
// third level on. With neither, their band goes and the offer follows the caption.
TEST_F(ResultsTest, ThePortalItemsStandInTheirOwnPanel) {
    Win();
    const std::string portalItem = Get<IPortalService>().GetSpecialItemId();
    const std::tuple<int, int, bool> cases[] = {{5, 0, true}, {5, 4, true}, {1, 4, false}};
    for (const auto& [level, count, isShown] : cases) {
        Await(Get<ILevelService>().SetCheatLevel(level));
        Await(Get<Plinthos::IViewManager>().Open(
            "PopupLayer", "WinPopup",
            std::make_shared<WinPopupPayload>(1, std::vector<ItemCount>{{portalItem, count}})));
        Run(0.5);
        EXPECT_FALSE(IsVisible("WinPopup/finds")) << level << " " << count;
        EXPECT_EQ(IsVisible("WinPopup/portalItems"), isShown) << level << " " << count;
        EXPECT_EQ(IsVisible("WinPopup/collected"), isShown) << level << " " << count;
        if (!isShown)
            continue;
        EXPECT_EQ(IsVisible("WinPopup/portalItems/colored"), count > 0) << count;
        EXPECT_EQ(IsVisible("WinPopup/portalItems/grey"), count == 0) << count;
        EXPECT_EQ(TextOf("WinPopup/portalItems/count"), fmt::format("x{}", count));
    }
}

TEST_F(ResultsTest, PauseReportsItsSwitchesAndQuitCanBeTakenBack) {
    Play({{"apple", 3}});
    Tap("GameOverlay/pause");
    Tap("PausePopup/sound");
    Run(0.1);
    EXPECT_EQ(LastParam("g_popup_action", "action"), "sound");
    EXPECT_EQ(LastParam("g_popup_action", "status"), "disable");

    Tap("PausePopup/quit");
    Tap("QuitPopup/close");
    Until("PausePopup");
    EXPECT_EQ(LastParam("g_popup_show", "placement"), "QuitPopup");
    Tap("PausePopup/quit");
    Tap("QuitPopup/quit");
    Until("MainScreen");
}

// What leaving or giving up costs follows what the level's start took: a life, unless lives were unlimited then.
// Unlimited lives that begin during the level do not give it back, nor does their end take one, so the words and the
// pictures of the quit popup, the give-up step and the failed level speak of a lost life exactly when one was taken.
TEST_F(ResultsTest, OnlyALifeAtStakeIsWarnedOfInWordsAndPictures) {
    const auto expectWarning = [this](const std::string& view, bool isLifeAtStake, bool isNamed) {
        Run(0.3);
        const Engine::SpritePtr broken = Get<Engine::AssetStore>().LoadSprite("results/broken_heart");
        int brokenHearts = 0;
        for (const Engine::Image* image : Get<Plinthos::IViewManager>()
                                              .GetLayer(LayerNames::PopupLayer)
                                              .Container()
                                              .GetAllInChildren<Engine::Image>())
            brokenHearts += image->IsActiveAndEnabled() && image->GetSprite() == broken;
        std::string words;
        for (const Json& node : Json(Do("ui")["nodes"]))
            if (node["path"].get<std::string>().starts_with(view) && node.contains("text"))
                words += node["text"].get<std::string>() + " | ";
        EXPECT_EQ(brokenHearts, isLifeAtStake ? 1 : 0) << view;
        EXPECT_EQ(words.find("life") != std::string::npos, isLifeAtStake && isNamed) << words;
        EXPECT_EQ(words.find("finds") != std::string::npos, isNamed) << words;
    };
    constexpr double Hour = 3600;
    struct Case {
        const char* name;
        double unlimitedBeforeStart; // seconds of unlimited lives from before the start
        bool isUnlimitedInLevel;     // granted once the level plays
        bool endsInLevel;            // those from before the start run out while the level is paused
        bool isLifeAtStake;
    };
    const Case cases[] = {
        {"counted lives", 0, false, false, true},
        {"unlimited from before the start", 2 * Hour, false, false, false},
        {"unlimited that end in the level", Hour, false, true, false},
        {"unlimited from the middle of the level", 0, true, false, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Do("set LIVES_AMOUNT 5");
        if (row.unlimitedBeforeStart > 0)
            GrantUnlimitedLivesBeforeBoot(row.unlimitedBeforeStart);
        Play({{"apple", 3}});
        const int livesInLevel = row.isLifeAtStake ? 4 : 5;
        ASSERT_EQ(State("lives"), livesInLevel);
        if (row.isUnlimitedInLevel)
            Get<ILivesService>().AddInfinityLivesTime(Hour);
        Tap("GameOverlay/pause");
        if (row.endsInLevel)
            OutliveUnlimitedLives(row.unlimitedBeforeStart);
        Tap("PausePopup/quit");
        Until("QuitPopup");
        expectWarning("QuitPopup", row.isLifeAtStake, true);
        Tap("QuitPopup/stay");
        Run(0.3);

        RunOutOfTime();
        Tap("LoseOffer/close");
        expectWarning("LoseOffer", row.isLifeAtStake, true);
        Tap("LoseOffer/close");
        Until("TryAgainPopup");
        expectWarning("TryAgainPopup", row.isLifeAtStake, false);
        EXPECT_EQ(State("lives"), livesInLevel);
        RestartAsANewPlayer();
    }
}

// Leaving costs what the quit popup said: the life that the start took, or nothing.
TEST_F(ResultsTest, QuittingCostsOnlyTheLifeThatTheStartTook) {
    for (const bool isUnlimitedAtStart : {true, false}) {
        SCOPED_TRACE(isUnlimitedAtStart ? "unlimited at the start, ended in the level" : "unlimited from the middle");
        Do("set LIVES_AMOUNT 5");
        if (isUnlimitedAtStart)
            GrantUnlimitedLivesBeforeBoot(600);
        Play({{"apple", 3}});
        if (!isUnlimitedAtStart)
            Get<ILivesService>().AddInfinityLivesTime(600);
        Tap("GameOverlay/pause");
        if (isUnlimitedAtStart)
            OutliveUnlimitedLives(600);
        Tap("PausePopup/quit");
        Tap("QuitPopup/quit");
        Until("MainScreen");
        EXPECT_EQ(State("lives"), isUnlimitedAtStart ? 5 : 4);
        RestartAsANewPlayer();
    }
}

} // namespace
} // namespace Corvantis::Tessary
