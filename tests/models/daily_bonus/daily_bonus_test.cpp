// The streak across midnights, restarts and a device clock that is set ahead.
#include "core/time/time_manager.h"
#include "models/coins/coins.h"
#include "models/daily_bonus/daily_bonus.h"
#include "support/game_test.h"

namespace Corvantis::Tessary {
namespace {

constexpr double Day = 24 * 3600;

class DailyBonusTest : public GameTest {
protected:
    void Launch() {
        Do(R"(patch Config/GlobalConfig {"dailyBonusConfig": {"unlockLevel": 0, "rewards": [)"
           R"({"id": "COINS_REWARD", "value": 2.5}, {"id": "COINS_REWARD", "value": 20}]}})");
        Do("set GDPR_ACCEPTED 1");
        Do("set LEVEL_SUM_KEY 1");
        Do(fmt::format("set {} 1", DailyRewardFirstLookTutorial));
        Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
        Boot();
        Until("MainScreen");
    }

    double SecondsToMidnight() { return Day - TicksToSeconds(Get<ITimeManager>().NowLocal().TimeOfDay()); }
    bool CanClaim() { return Get<IDailyBonusModel>().CanCollectNext().Value(); }
    std::size_t Streak() { return Get<IDailyBonusModel>().CollectedRewards().size(); }
    std::vector<Reward> Claim(int multiplier = 1) { return Get<IDailyBonusService>().CollectBonus(multiplier); }
    int Coins() { return Do("state")["coins"]; }
};

TEST_F(DailyBonusTest, AClaimJustBeforeMidnightIsPaidAtTheChestAndTheNextIsDueAMinuteLater) {
    Launch();
    Until("DailyBonusPopup");
    // Moves the local time to 23:59, so the minute that passes later crosses midnight.
    Away(SecondsToMidnight() - 60);
    const int before = Coins();
    Tap("DailyBonusPopup/claim");
    Run(1);
    // The claim itself pays nothing; the coins come when the chest is opened, and 2.5 is paid as
    // 2.
    EXPECT_EQ(Coins(), before);
    Tap("OpenChestPopup/open");
    Run(0.1);
    EXPECT_EQ(Coins(), before + 2);
    EXPECT_EQ(EventsNamed("daily_bonus_collected").size(), 1u);
    EXPECT_EQ(Do("get DAILY_COLLECTED_REWARDS_COUNT")["value"], 1);
    EXPECT_FALSE(CanClaim());
    Away(60);
    Run(0.1);
    EXPECT_TRUE(CanClaim());
    EXPECT_EQ(Streak(), 1u);
}

TEST_F(DailyBonusTest, AMissedDayOrAFinishedListStartsOver) {
    Launch();
    Claim();
    // Two days leave one whole date without a claim, which ends the streak.
    Restart(2 * Day);
    Launch();
    EXPECT_EQ(Streak(), 0u);

    // The multiplier works on the fraction: 2.5 times 2 is 5, where rounding down first would give
    // 4.
    EXPECT_EQ(Claim(2).at(0).Value, 5);
    Restart(Day);
    Launch();
    EXPECT_FALSE(Get<IDailyBonusService>().ForceShowFromLobby());
    EXPECT_EQ(Claim().at(0).Value, 20);
    // Both rewards are taken by now, so the streak starts over although no day was missed.
    Restart(Day);
    Launch();
    EXPECT_TRUE(CanClaim());
    EXPECT_EQ(Streak(), 0u);
}

TEST_F(DailyBonusTest, SettingTheDeviceAheadPaysOnlyOnce) {
    Launch();
    auto& clock = static_cast<Engine::VirtualClock&>(GetWorld().GetClock());
    // The clock jumps while the game runs. Three skipped days don't add up to three gifts: one
    // claim is paid and the next is refused.
    clock.SetUtcNow(clock.UtcNow() + std::chrono::days(3));
    EXPECT_EQ(Claim().size(), 1u);
    EXPECT_TRUE(Claim().empty());
    ExpectLog("Attempt to collect reward while it is not available!");
}

// A claim stamped in the future keeps its stamp, and the next is due a day from now at the latest: sooner would pay
// a gift at each switch of the date, later would hold it back for as long as the clock was set back.
TEST_F(DailyBonusTest, SwitchingTheDateBackAndForthPaysOnlyAsTheDaysReallyPass) {
    // The first claim is made a day ahead, so the first switch back puts its stamp in the future.
    Options.Now += std::chrono::days(1);
    Launch();
    EXPECT_EQ(Claim().size(), 1u);
    for (int round = 0; round < 3; ++round) {
        for (const auto shift : {-std::chrono::days(1), std::chrono::days(1)}) {
            Restart(60);
            // Moved while the game is down. The two shifts of a round cancel out, so the time that
            // really passes is the 60 seconds of each restart, six minutes over the six of them.
            Options.Now += shift;
            Launch();
            EXPECT_FALSE(CanClaim()) << "round " << round;
            EXPECT_EQ(Streak(), 1u);
        }
    }
    Restart();
    // A year back, the wait is still one day from this start: at a day less 60 seconds nothing is
    // due, and 61 seconds later it is, with the streak kept.
    Options.Now -= std::chrono::days(365);
    Launch();
    EXPECT_FALSE(CanClaim());
    Away(Day - 60);
    Run(0.1);
    EXPECT_FALSE(CanClaim());
    Away(61);
    Run(0.1);
    EXPECT_TRUE(CanClaim());
    EXPECT_EQ(Streak(), 1u);
    EXPECT_EQ(Claim().size(), 1u);
}

} // namespace
} // namespace Corvantis::Tessary
