// The star that a level stakes.
#include "models/stars/stars.h"
#include "support/economy_fixture.h"

namespace Corvantis::Tessary {
namespace {

class StarsTest : public EconomyTest {
protected:
    void StartWith(int stars) {
        Do("set STARS_COUNT " + std::to_string(stars));
        Play({{"apple", 3}});
    }

    int Shown() { return Get<IStarsModel>().TotalStars().Value(); }
};

TEST_F(StarsTest, AWinReturnsTheStakeWithTheStarsEarned) {
    StartWith(5);
    // The stake leaves the storage as soon as play begins, while the player still sees all 5.
    EXPECT_EQ(Stored("STARS_COUNT"), 4);
    EXPECT_EQ(Shown(), 5);

    Do("play win");
    Until("WinPopup");
    // The 4 left in storage, the stake returned and 3 stars earned.
    EXPECT_EQ(Stored("STARS_COUNT"), 8);
}

TEST_F(StarsTest, AKillLosesTheStake) {
    StartWith(5);
    Kill();
    Launch(2);
    EXPECT_EQ(Shown(), 4);
}

TEST_F(StarsTest, APlayerWithoutStarsStakesNothing) {
    StartWith(0);
    // With nothing staked, committing must not take the count below zero.
    Get<IStarsService>().CommitSubtractedStars();
    EXPECT_EQ(Shown(), 0);
}

} // namespace
} // namespace Corvantis::Tessary
