// The windows in which the lose offer's help is free.
#include "models/free_help/free_help.h"
#include "models/rewards/rewards.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

using FreeHelp = LevelTest;

// Two rewards of 3600 seconds open one window of 7200. It is still open after 7000 seconds and
// closed 300 later, at 7300. Both waits pass between a restart and the next boot, and the cleaning
// window stays closed.
TEST_F(FreeHelp, RewardsAddUpInTheirOwnWindowWhichRunsWhileTheGameIsClosed) {
    const auto isOpenAfter = [&](double seconds) {
        Restart(seconds);
        BootIntoPlay();
        return Get<IExtraTimeModel>().InfinityExtraTimeMode().Value();
    };
    StandAt(QuietLevel);
    BootIntoPlay();
    for (int reward = 0; reward < 2; ++reward)
        Get<IRewardsService>().CollectReward({RewardIds::InfinityExtraTime, 3600});
    EXPECT_FALSE(Get<ICleaningModel>().InfinityCleaningMode().Value());

    EXPECT_TRUE(isOpenAfter(7000));
    EXPECT_FALSE(isOpenAfter(300));
    EXPECT_EQ(Do("get INFINITE_EXTRA_TIME")["value"], "");
}

} // namespace
} // namespace Corvantis::Tessary
