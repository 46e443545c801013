// The career trial's check of a challenge that is brought items after its window, on real levels.
#include "core/storage/storage_model.h"
#include "core/view_management/view_names.h"
#include "models/rewards/reward_ids.h"
#include "soak/closing_window_watch.h"
#include "support/challenge_test.h"

namespace Corvantis::Tessary {
namespace {

constexpr const char* Gem = "Gem_SpecialItem";

/// A gem challenge whose window closes 42 hours from the start, and a level of three apples that holds three gems.
class ClosingWindowWatchTest : public ChallengeTest {
protected:
    void SetUp() override {
        const Json coins{{"reward", {{"id", RewardIds::Coins}, {"value", 50}}}, {"chance", 1}};
        const Json config{{"minLevel", 0},
                          {"startDay", 2},
                          {"duration", 48},
                          {"requiredItems", {10}},
                          {"rewardSets", {{{"groups", {{{"elements", {coins}}}}}}}},
                          {"requiredItemsLevelCounts", {3}},
                          {"requiredItemsLevelCountChances", {1}}};
        StandInLobby();
        Do("patch Config/GlobalConfig " + Json{{"gemChallengeConfig", config}}.dump());
        Get<IStorageModel>().SaveBool("GemChallengeTutorial", true);
        SetLevel({{"apple", 3}});
        BootIntoPlay();
        Run(1);
        ASSERT_EQ(CountItems(Gem), 3);
    }

    /// A level that was open meanwhile comes back paused.
    void CloseTheWindow() {
        Away(42 * Hour);
        Run(0.5);
        ASSERT_FALSE(Get<IGemChallengeService>().Active().Value());
    }
};

// The won level brings the gems to a closed challenge, and the rules log them.
TEST_F(ClosingWindowWatchTest, ExcusesTheCountOfALevelUnderWhichTheWindowClosed) {
    ClosingWindowWatch watch(GetDriver());
    Take({Gem, Gem, Gem});
    Run(1);
    CloseTheWindow();
    EXPECT_TRUE(watch.HasClosedUnderALevel());
    ExpectError("Can not count items while feature is not active");
    Tap("PausePopup/continue");
    Run(1);
    Take({"apple", "apple", "apple"});
    Until(ViewNames::WinPopup);
    EXPECT_TRUE(watch.HasClosedUnderALevel());
    watch.Forget();
    EXPECT_FALSE(watch.HasClosedUnderALevel());
}

// Once the level has handed its gems over, a window that closes excuses no count.
TEST_F(ClosingWindowWatchTest, ExcusesNothingWhenTheWindowClosesAfterTheLevel) {
    ClosingWindowWatch watch(GetDriver());
    Take({Gem, Gem, Gem});
    Run(1);
    Take({"apple", "apple", "apple"});
    Until(ViewNames::WinPopup);
    EXPECT_EQ(Get<IGemChallengeService>().CurrentProgress().Value(), 3);
    CloseTheWindow();
    EXPECT_FALSE(watch.HasClosedUnderALevel());
}

} // namespace
} // namespace Corvantis::Tessary
