// Random draws, the text of a reward's value, and what the handlers of counted rewards make of any amount.
#include "core/time/time_manager.h"
#include "engine/scene/random.h"
#include "models/boosts/boosts.h"
#include "models/coins/coins.h"
#include "models/free_help/free_help.h"
#include "models/lives/lives.h"
#include "models/pregame_boosts/pregame_boosts.h"
#include "models/rewards/rewards.h"
#include "models/weekly_challenge/weekly_challenge_service.h"
#include "support/game_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace Corvantis::Tessary {
namespace {

TEST(RewardsTest, ChancesAreAbsoluteSoAGroupMayYieldNothing) {
    // The first group adds up to 0.6, so about four draws in ten give nothing from it; the second
    // group always pays.
    const RewardSet set{{{{{{"rare", 1}, 0.1f}, {{"common", 1}, 0.5f}}}, {{{{"sure", 1}, 1}}}}};
    // A fixed seed keeps the counts the same from run to run.
    Engine::Random random(1);
    std::map<std::string, int> drawn;
    for (int draw = 0; draw < 2000; ++draw) {
        for (const Reward& reward : GetRandomRewardsFromSet(set, random))
            ++drawn[reward.Id];
    }

    // 2000 draws at 0.1 give about 200, and at 0.5 about 1000. Chances scaled up to fill the group
    // would give about 333 and 1667, far outside these margins.
    EXPECT_NEAR(drawn["rare"], 200, 50);
    EXPECT_NEAR(drawn["common"], 1000, 80);
    EXPECT_EQ(drawn["sure"], 2000);
}

TEST(RewardsTest, DurationsReadInWholeHoursExceptThoseOfRelaxMode) {
    // 5400 seconds are an hour and a half, and the half is dropped.
    EXPECT_EQ(GetValueString({RewardIds::InfinityLives, 5400}), "1");
    EXPECT_EQ(GetValueString({RewardIds::InfinityCleaning, 5400}), "5400");
    EXPECT_EQ(GetValueString({RewardIds::Coins, 100}), "100");
}

class CountedRewardsTest : public GameTest {
protected:
    static constexpr int Most = std::numeric_limits<int>::max();
    // Count() and Cap() must know each id listed here: Count() takes any id it does not name for
    // lives.
    static constexpr const char* Ids[] = {RewardIds::Coins, RewardIds::Magnet, RewardIds::ClockPregame,
                                          RewardIds::Lives};

    /// On the main screen, with a balance close to the most that can be held.
    void Launch() {
        // This is 647 below the largest int, so a gain of 7 still fits and the larger amounts must
        // stop at the limit.
        Do("set COINS_AMOUNT 2147483000");
        Do("set LEVEL_SUM_KEY 2");
        Ready();
    }

    int Count(std::string_view id) {
        if (id == RewardIds::Coins)
            return Get<ICoinsModel>().Coins().Value();
        if (id == RewardIds::Magnet)
            return Get<IBoostsModel>().BoostsCount(BoostType::Magnet).Value();
        if (id == RewardIds::ClockPregame)
            return Get<IPregameBoostsModel>().GetBoostCount(PregameBoostType::Clock).Value();
        return Get<ILivesModel>().Lives().Value();
    }

    // Lives stop at the model's own maximum, the other rewards only at what an int holds.
    int Cap(std::string_view id) { return id == RewardIds::Lives ? Get<ILivesModel>().MaxLives() : Most; }
};

// A served amount may be any number: one past an int gives the most that can be held, also after the next start,
// and no number gives nothing.
TEST_F(CountedRewardsTest, AnyAmountTruncatesIntoWhatCanBeHeld) {
    Launch();
    // Makes room for a life, as a full count could not show any gain.
    ASSERT_TRUE(Get<ILivesService>().TryRemoveLive());
    // 2147483648 is one more than the largest int. A float cannot hold that largest int itself, so
    // this is the nearest value past it.
    const std::pair<float, int> cases[] = {
        {7.9f, 7}, {std::nanf(""), 0}, {2147483648.0f, Most}, {std::numeric_limits<float>::infinity(), Most}};
    for (const auto& [amount, gain] : cases) {
        for (const std::string id : Ids) {
            const int before = Count(id);
            Get<IRewardsService>().CollectReward({id, amount});
            // The largest gain is never added to the count, since that sum would overflow an int;
            // the cap is expected directly. Otherwise 4 lives and a gain of 7 with a cap of 5
            // would give 5.
            const int expected = gain == Most ? Cap(id) : std::min(Cap(id), before + gain);
            EXPECT_EQ(Count(id), expected) << id << " " << amount;
        }
    }
    Restart();
    Ready();
    // The last amount was infinite, so each count was left at its cap and must be read back as
    // such.
    for (const std::string id : Ids)
        EXPECT_EQ(Count(id), Cap(id)) << id;
}

// The timed rewards alike: a span that is no number leaves a window, and one past what the clock counts lasts as long
// as dates go, also after the next start.
TEST_F(CountedRewardsTest, AnySpanExtendsATimedWindowAsFarAsDatesGo) {
    Launch();
    // Gives the moment at which the window of that reward ends, or nothing if none has been
    // opened. An id not named here is taken for the doubled weekly items.
    const auto end = [this](std::string_view id) {
        if (id == RewardIds::InfinityLives)
            return Get<ILivesModel>().InfinityLivesModeTimestampUtc().Value();
        if (id == RewardIds::InfinityClock)
            return Get<IPregameBoostsModel>().GetBoostInfinityTimestampUtc(PregameBoostType::Clock).Value();
        if (id == RewardIds::InfinityCleaning)
            return Get<ICleaningModel>().InfinityCleaningModeTimestampUtc().Value();
        return Get<IWeeklyChallengeModel>().DoubledItemsEndTimestampUtc().Value();
    };
    const auto now = [this] { return Get<ITimeManager>().CurrentTimestampUtc().Value(); };
    const char* ids[] = {RewardIds::InfinityLives, RewardIds::InfinityClock, RewardIds::InfinityCleaning,
                         RewardIds::DoubleWeeklyItems};
    // Leap days are left out, as this is only a lower bound for a window without a practical end.
    constexpr Ticks Millennium = 1000 * 365 * TicksPerDay;
    enum class Effect { AnHourMore, Unchanged, AsFarAsDatesGo };
    // The order matters, because each span extends the window left by the one before. The first
    // hour opens it, 1e12 seconds (over 31,000 years) carry it to the last date, and the closing
    // hour finds nothing left to add.
    const std::pair<float, Effect> cases[] = {{3600, Effect::AnHourMore},
                                              {std::nanf(""), Effect::Unchanged},
                                              {1e12f, Effect::AsFarAsDatesGo},
                                              {std::numeric_limits<float>::infinity(), Effect::AsFarAsDatesGo},
                                              {3600, Effect::Unchanged}};
    for (const auto& [span, effect] : cases) {
        for (const std::string id : ids) {
            const std::optional<Ticks> before = end(id);
            Get<IRewardsService>().CollectReward({id, span});
            const std::optional<Ticks> after = end(id);
            // Even the span that is no number must leave the window open, as the first case has
            // already opened one.
            ASSERT_TRUE(after) << id << " " << span;
            // The first hour counts from now, as there is no earlier end to add to. The second of
            // tolerance covers the time that passes between the readings.
            if (effect == Effect::AnHourMore)
                EXPECT_NEAR(*after - before.value_or(now()), TicksPerHour, TicksPerSecond) << id;
            else if (effect == Effect::Unchanged)
                EXPECT_EQ(after, before) << id << " " << span;
            else
                EXPECT_GT(*after - now(), Millennium) << id << " " << span;
        }
    }
    Run(61);
    Restart();
    Ready();
    // A lost window reads as 0, which makes the difference negative and fails the check for that
    // id without ending the loop.
    for (const std::string id : ids)
        EXPECT_GT(end(id).value_or(0) - now(), Millennium) << id;
}

} // namespace
} // namespace Corvantis::Tessary
