// The prompts of the main screen: when they come, and what each answer does.
#include "core/history/sessions_history.h"
#include "core/view_management/view_names.h"
#include "models/coins/coins.h"
#include "models/levels/levels.h"
#include "models/prompts/call_to_action.h"
#include "models/prompts/rate_us.h"
#include "platform/device.h"
#include "plinthos/view_manager.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The main screen has nothing else to show at the first level at which it opens.
class PromptsTest : public GameTest {
protected:
    // The listener for links is added before Boot, so a link opened during the start is caught
    // too. The tuning is patched in after the setting that opens the main screen at once, and adds
    // to it.
    void Launch(const std::string& tuning) {
        Do("set GDPR_ACCEPTED 1");
        Do("set LEVEL_KEY 1");
        Do("set LEVEL_SUM_KEY 1");
        Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
        Do("patch Config/GlobalConfig " + tuning);
        Get<Device>().UrlOpened.Add({}, [this](const std::string& url) { Urls.push_back(url); });
        Boot();
        Until(ViewNames::MainScreen);
    }

    void GoToLevel(int number) { Await(Get<ILevelService>().SetCheatLevel(number)); }
    Json Stored(const std::string& key) { return Do("get " + key)["value"]; }
    int Coins() { return Get<ICoinsModel>().Coins().Value(); }

    // Belongs to the test and is not cleared by Restart, so it gathers the links of every run.
    std::vector<std::string> Urls;
};

// The tests count on these settings: two showings, then an hour's rest, 70 coins for joining, and
// the link two seconds after the reward.
class CommunityGroupTest : public PromptsTest {
protected:
    void Launch(int showPerLevels = 0) {
        PromptsTest::Launch(Json{{"communityGroupConfig",
                                  {{"minLevelForAvailable", 1},
                                   {"showPerLevels", showPerLevels},
                                   {"showAttemptCount", 2},
                                   {"resetAttemptsCooldownSec", 3600},
                                   {"coinsRewardAmount", 70},
                                   {"rewardDisplayDelay", 2}}},
                                 {"generalLinksConfig", {{"communityGroupURL", "https://group.example/glade"}}}}
                                .dump());
    }

    // Moves the player to the level as well as asking, so later steps go on from there.
    bool IsDueAt(int level) {
        GoToLevel(level);
        return Get<ICommunityGroupService>().ShouldBeShown();
    }
};

TEST_F(CommunityGroupTest, AClosedInviteReturnsLevelsLaterAndThenRests) {
    // With 3 levels between showings, an attempt at -2 makes the invite due at level 1: 1 - (-2) =
    // 3.
    Do("set FBG_LAST_ATTEMPT_LEVEL -2");
    Launch(3);
    Tap("CommunityGroupPopup/close");
    EXPECT_EQ(Stored("FBG_ATTEMPTS_AMOUNT"), 1);
    // The invite was closed at level 1, so at 3 two levels have passed, one too few, and at 4 it
    // is due again.
    EXPECT_FALSE(IsDueAt(3));
    EXPECT_TRUE(IsDueAt(4));
    Get<ICommunityGroupService>().TrackAttempt();

    // This attempt was the second of two. Level 7 is three past level 4, so only the rest keeps
    // the invite away; 3000 + 601 seconds then pass the 3600, and the count is deleted.
    Restart(3000);
    Launch(3);
    EXPECT_FALSE(IsDueAt(7));
    Away(601);
    Run(0.1);
    EXPECT_TRUE(Stored("FBG_ATTEMPTS_AMOUNT").is_null());
    EXPECT_TRUE(IsDueAt(8));
    EXPECT_THAT(Urls, IsEmpty());
}

TEST_F(CommunityGroupTest, ShowingsUsedUpAtTheLargestCountStayUsedUp) {
    // The largest int. One more would overflow, and a negative count would look like showings
    // left.
    Do("set FBG_ATTEMPTS_AMOUNT 2147483647");
    Launch();
    Get<ICommunityGroupService>().TrackAttempt();
    EXPECT_EQ(Stored("FBG_ATTEMPTS_AMOUNT"), 2147483647);
    EXPECT_FALSE(IsDueAt(2));
}

TEST_F(CommunityGroupTest, AnInviteGoneAsItOpensIsLogged) {
    Launch();
    auto& views = Get<Plinthos::IViewManager>();
    // Clearing the layer from inside the opening event takes the popup away before the prompt can
    // use it.
    views.ViewOpened.Add({}, [&views](const std::string& layer, const std::string& name, const Plinthos::Payload&) {
        if (name == "CommunityGroupPopup")
            views.GetLayer(layer).ClearInstantly();
    });
    ExpectError("CommunityGroupPopup wasn't opened!");
    Run(1);
}

TEST_F(CommunityGroupTest, AcceptingPaysOnceThenOpensTheLinkAndEndsThePrompt) {
    Launch();
    const int before = Coins();
    Tap("join");
    ASSERT_TRUE(RunUntil([&] { return Coins() == before + 70; }));
    // The link waits 2 seconds after the reward: at 1.9 it is still closed, at 2.1 it has been
    // opened.
    Run(1.9);
    EXPECT_THAT(Urls, IsEmpty());
    Run(0.2);
    EXPECT_THAT(Urls, ElementsAre("https://group.example/glade"));
    EXPECT_FALSE(IsDueAt(2));

    Restart();
    Launch();
    EXPECT_FALSE(IsDueAt(3));
    EXPECT_EQ(Coins(), before + 70);
}

TEST_F(CommunityGroupTest, ARewardThatAKillInterruptedIsPaidAtTheNextStart) {
    Launch();
    const int before = Coins();
    Tap("join");
    // The tap has been taken but no coins have arrived, so the kill falls between accepting and
    // being paid.
    ASSERT_EQ(Coins(), before);
    // The first launch pays the 70 coins owed; the second shows that they are not paid again.
    for (int launch = 0; launch < 2; ++launch) {
        Kill();
        Launch();
        EXPECT_EQ(Coins(), before + 70);
    }
    EXPECT_THAT(Urls, IsEmpty());
}

TEST_F(PromptsTest, TheTrackingPromptIsNeverDueAndPaysNothing) {
    // Both thresholds are 0, so neither the level nor the number of entries can be what holds the
    // prompt back.
    Launch(R"({"attConfig": {"minLevelForAvailable": 0, "entersForShow": 0, "coinsRewardAmount": 70}})");
    Ready();
    IAttService& tracking = Get<IAttService>();
    EXPECT_THAT(EventsNamed("idfa_status_modal_shown"), IsEmpty());

    const int before = Coins();
    Do("open PopupLayer AttPopup");
    Tap("allowArea");
    // The grant reports success although 70 coins are configured and none are paid.
    EXPECT_TRUE(tracking.TryGrantReward().IsSucceeded());
    EXPECT_TRUE(tracking.TryPerformAction());
    EXPECT_FALSE(tracking.TryPerformAction());
    EXPECT_THAT(Urls, ElementsAre(""));
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Stored("ATT_SUBSCRIBED"), 0);
}

// The popup needs a level above 10 and three wins in a row; 4 stars or more lead to the store,
// fewer to the mail.
class RateUsTest : public PromptsTest {
protected:
    void Launch() {
        PromptsTest::Launch(R"({"rateUsConfig": {"minLevelForAvailable": 10, "minWinsForOpenInSession": 3,)"
                            R"( "threshold": 4}})");
        Ready();
    }

    // Writes results straight into the session history, so no level has to be played.
    void Record(std::initializer_list<bool> wins) {
        for (const bool isWin : wins) {
            Get<ISessionsHistoryService>().BeginGame(1);
            Get<ISessionsHistoryService>().EndGame(isWin, 1);
        }
    }

    // A request still pending means that the popup is up and waits for an answer; where nothing is
    // offered, it has already ended.
    bool IsOfferedAt(int level) {
        GoToLevel(level);
        Ready(); // past the chest that the jump has earned
        return Get<IRateUsService>().RateTheApp().IsPending();
    }

    void OpenPopup() {
        Launch();
        Record({true, true, true});
        ASSERT_TRUE(IsOfferedAt(11));
    }

    std::vector<int> StarsSent() {
        std::vector<int> stars;
        for (const AnalyticsEvent& event : EventsNamed("rateit_rate"))
            stars.push_back(std::get<int>(*event.Find("stars")));
        return stars;
    }
};

TEST_F(RateUsTest, ItNeedsTheLevelAndTheWinsAndAGoodRatingEndsItForGood) {
    Launch();
    // Four wins, but the loss breaks the row and leaves two. The single win recorded next makes
    // three.
    Record({true, true, false, true, true});
    EXPECT_FALSE(IsOfferedAt(11));
    Record({true});
    EXPECT_FALSE(IsOfferedAt(10));
    EXPECT_TRUE(IsOfferedAt(11));

    Tap("star5");
    // The last star tapped counts, so 4 is sent and not 5.
    Tap("star4");
    Tap("submit");
    EXPECT_THAT(StarsSent(), ElementsAre(4));
    EXPECT_THAT(Urls, ElementsAre(HasSubstr("store.example")));
    EXPECT_EQ(Stored("USER_RATE_APP"), 1);

    Restart();
    Launch();
    Record({true, true, true});
    EXPECT_FALSE(IsOfferedAt(11));
}

TEST_F(RateUsTest, APoorRatingOffersTheMailAndDecliningEndsItForThisRunOnly) {
    OpenPopup();
    Run(0.5);
    EXPECT_FALSE(IsVisible("submit"));
    Tap("star3");
    Tap("submit");
    Tap("RateUs/no");
    Run(0.5);
    // The rating of 3 is sent on submit, and declining the mail sends a 0 after it.
    EXPECT_THAT(StarsSent(), ElementsAre(3, 0));
    EXPECT_EQ(Stored("USER_RATE_APP"), 0);
    // Nothing was saved by declining, so this refusal lasts until the restart, after which the
    // popup opens again.
    EXPECT_FALSE(IsOfferedAt(12));

    Restart();
    OpenPopup();
    Tap("star1");
    Tap("submit");
    Tap("contact");
    EXPECT_THAT(Urls, ElementsAre(testing::StartsWith("mailto:")));
    // Writing the mail ends the prompt for good, just as a good rating does.
    EXPECT_EQ(Stored("USER_RATE_APP"), 1);
}

} // namespace
} // namespace Corvantis::Tessary
