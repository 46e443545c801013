// Random draws and the text of a reward's value.
#include "engine/scene/random.h"
#include "models/rewards/rewards.h"

#include <gtest/gtest.h>

#include <map>

namespace Corvantis::Tessary {
namespace {

TEST(RewardsTest, ChancesAreAbsoluteSoAGroupMayYieldNothing) {
    const RewardSet set{{{{{{"rare", 1}, 0.1f}, {{"common", 1}, 0.5f}}}, {{{{"sure", 1}, 1}}}}};
    Engine::Random random(1);
    std::map<std::string, int> drawn;
    for (int draw = 0; draw < 2000; ++draw) {
        for (const Reward& reward : GetRandomRewardsFromSet(set, random))
            ++drawn[reward.Id];
    }

    EXPECT_NEAR(drawn["rare"], 200, 50);
    EXPECT_NEAR(drawn["common"], 1000, 80);
    EXPECT_EQ(drawn["sure"], 2000);
}

TEST(RewardsTest, DurationsReadInWholeHoursExceptThoseOfRelaxMode) {
    EXPECT_EQ(GetValueString({RewardIds::InfinityLives, 5400}), "1");
    EXPECT_EQ(GetValueString({RewardIds::InfinityCleaning, 5400}), "5400");
    EXPECT_EQ(GetValueString({RewardIds::Coins, 100}), "100");
}

} // namespace
} // namespace Corvantis::Tessary
