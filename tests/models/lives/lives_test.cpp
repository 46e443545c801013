// Lives across level starts, the clock and restarts.
#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "models/lives/lives.h"
#include "models/rewards/rewards.h"
#include "support/game_test.h"

namespace Corvantis::Tessary {
namespace {

constexpr double Period = 1800;

class LivesTest : public GameTest {
protected:
    void Launch() {
        Do(R"(patch Config/GlobalConfig {"livesConfig": {"maxAmount": 5, "initialAmount": 5, "restoreDuration": 1800}})");
        // Far enough for the game to open on the main screen, where no life is taken.
        Do("set LEVEL_SUM_KEY 2");
        Ready();
    }

    void Relaunch(double secondsLater) {
        Restart(secondsLater);
        Launch();
    }

    void Spend(int lives) {
        while (lives-- > 0)
            ASSERT_TRUE(Service().TryRemoveLive());
    }

    ILivesService& Service() { return Get<ILivesService>(); }
    ILivesModel& Model() { return Get<ILivesModel>(); }
    int Lives() { return Model().Lives().Value(); }
    std::string Stored(const char* key) { return Get<IStorageModel>().LoadString(key); }

    double SecondsUntil(const Helmsa::IBindable<std::optional<Ticks>>& moment) {
        return TicksToSeconds(moment.Value().value() - Get<ITimeManager>().CurrentTimestampUtc().Value());
    }
};

TEST_F(LivesTest, TheFirstLifeSpentStartsAPeriodThatLaterOnesLeaveRunning) {
    Launch();
    Spend(1);
    Away(600);
    Run(0.1);
    Spend(1);

    EXPECT_NEAR(SecondsUntil(Model().RestoreLiveTimestampUtc()), Period - 600, 1);
    EXPECT_NEAR(SecondsUntil(Model().EstimatedFullRestoreTimeUtc()), 2 * Period - 600, 1);

    Away(Period - 600);
    Run(1);
    EXPECT_EQ(Lives(), 4);
}

TEST_F(LivesTest, EveryPeriodThatPassesWhileTheGameIsClosedGivesALife) {
    Launch();
    Spend(3);

    Relaunch(Period + 2000);
    EXPECT_EQ(Lives(), 4);
    EXPECT_NEAR(SecondsUntil(Model().RestoreLiveTimestampUtc()), 2 * Period - 2000, 10);

    Relaunch(2000);
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(Stored("LIVE_RESTORE_TIME"), "");
    EXPECT_FALSE(Model().EstimatedFullRestoreTimeUtc().Value());
}

TEST_F(LivesTest, TheCountStaysBetweenNoneAndTheMaximum) {
    Launch();
    Spend(5);
    EXPECT_FALSE(Service().TryRemoveLive());
    EXPECT_EQ(Lives(), 0);

    Get<IRewardsService>().CollectReward({RewardIds::Lives, 7});
    EXPECT_EQ(Lives(), 5);
}

// A count below none, as a damaged save may hold, would show and take as many periods to make up.
TEST_F(LivesTest, AStoredCountBelowNoneIsReadAsNone) {
    Do("set LIVES_AMOUNT -7");
    Launch();
    EXPECT_EQ(Lives(), 0);
    Away(Period + 1);
    Run(1);
    EXPECT_EQ(Lives(), 1);
}

TEST_F(LivesTest, InfiniteLivesAddUpAndOutliveARestartUntilTheirEnd) {
    Launch();
    Spend(5);
    Get<IRewardsService>().CollectReward({RewardIds::InfinityLives, 600});
    Get<IRewardsService>().CollectReward({RewardIds::InfinityLives, 600});

    Relaunch(1000);
    EXPECT_TRUE(Service().TryRemoveLive());
    EXPECT_EQ(Lives(), 0);

    Relaunch(300);
    EXPECT_FALSE(Service().IsEnoughLiveForPlay());
    EXPECT_EQ(Stored("INFINITE_LIVES_TIME"), "");
}

TEST_F(LivesTest, DamagedTimersNeitherStopTheGameNorTheRefill) {
    Do("set LIVES_AMOUNT 0");
    Do(R"(set LIVE_RESTORE_TIME "soon")");
    Do(R"(set INFINITE_LIVES_TIME "12x")");
    ExpectLog("is not a number");
    Launch();

    EXPECT_FALSE(Model().InfinityLivesMode().Value());
    Away(Period + 1);
    Run(1);
    EXPECT_EQ(Lives(), 1);
}

// As a purchase does that the store confirms when the game comes back from its payment sheet.
TEST_F(LivesTest, InfiniteLivesExtendedInTheFirstFrameAfterTimeAwayRunOn) {
    Launch();
    Get<IRewardsService>().CollectReward({RewardIds::InfinityLives, 600});
    Away(120);
    Helmsa::Lifetime firstFrame;
    GetWorld().GetScheduler().FrameBegan.Add(firstFrame, [&] {
        firstFrame.End();
        Get<IRewardsService>().CollectReward({RewardIds::InfinityLives, 600});
    });
    Run(1);
    EXPECT_NEAR(SecondsUntil(Model().InfinityLivesModeTimestampUtc()), 1200 - 121, 1);
    EXPECT_NEAR(TicksToSeconds(std::stoll(Stored("INFINITE_LIVES_TIME_LENGTH"))), 1200 - 120, 1);
    EXPECT_TRUE(Service().TryRemoveLive());
    EXPECT_EQ(Lives(), 5);
}

// Neither a clock set back nor a damaged stored time may hold a life back for longer than one period, nor make a window
// of infinite lives last longer than it was granted for.
TEST_F(LivesTest, ATimeDueBeyondItsPeriodIsBroughtBackToOnePeriod) {
    Do("set LIVES_AMOUNT 0");
    Do(R"(set LIVE_RESTORE_TIME "9223372036854775807")");
    Launch();
    Away(Period + 1);
    Run(1);
    EXPECT_EQ(Lives(), 1);

    Spend(1);
    Restart();
    Options.Now -= std::chrono::days(365);
    Launch();
    EXPECT_NEAR(SecondsUntil(Model().RestoreLiveTimestampUtc()), Period, 5);
    Away(Period + 1);
    Run(1);
    EXPECT_EQ(Lives(), 1);

    Get<IRewardsService>().CollectReward({RewardIds::InfinityLives, 600});
    Restart(100);
    Options.Now -= std::chrono::days(365);
    Launch();
    EXPECT_NEAR(SecondsUntil(Model().InfinityLivesModeTimestampUtc()), 600, 5);
    Restart(601);
    Launch();
    EXPECT_FALSE(Model().InfinityLivesMode().Value());
    EXPECT_FALSE(Get<IStorageModel>().HasKey("INFINITE_LIVES_TIME_LENGTH"));
}

// What is left of the window is kept as it runs down, so a clock set back at each start finds no more of it than was
// left at the last quit, and a kill gives back no more than a minute.
TEST_F(LivesTest, InfiniteLivesUsedUpBeforeAClockSetbackStayUsed) {
    Launch();
    Get<IRewardsService>().CollectReward({RewardIds::InfinityLives, 2 * 3600});
    Away(110 * 60);
    Run(1);
    for (int setback = 0; setback < 3; ++setback) {
        Restart(60);
        Options.Now -= std::chrono::days(1);
        Launch();
        EXPECT_LT(SecondsUntil(Model().InfinityLivesModeTimestampUtc()), 10 * 60 + 5) << "setback " << setback;
    }
    Away(9 * 60);
    Run(1);
    Kill();
    Options.Now -= std::chrono::days(1);
    Launch();
    EXPECT_LT(SecondsUntil(Model().InfinityLivesModeTimestampUtc()), 2 * 60);
}

} // namespace
} // namespace Corvantis::Tessary
