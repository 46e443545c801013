// Rewards flying to the main screen's counters, and rewards floating over it.
#include "core/view_management/view_names.h"
#include "engine/scene/templates.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/rewards.h"
#include "plinthos/view_manager.h"
#include "support/economy_fixture.h"
#include "views/procedural_animation/procedural_item.h"
#include "views/reward/floating_rewards.h"

namespace Corvantis::Tessary {
namespace {

using enum ContainerType;

class FlyOutsTest : public EconomyTest {
protected:
    void SetUp() override {
        Do("set COINS_AMOUNT 100");
        Launch(2);
        Queue().RewardReachTarget.Add(Helmsa::Scope(),
                                      [this](ContainerType container) { Arrivals.push_back(container); });
    }

    IProceduralAnimationService& Queue() { return Get<IProceduralAnimationService>(); }
    Helmsa::Promise<> Fly(std::vector<Reward> rewards) {
        return Queue().ScheduleAndPlayAnimation({.Rewards = rewards});
    }

    std::vector<ContainerType> Arrivals;
};

TEST_F(FlyOutsTest, EachRewardFliesToItsOwnAnchorWithAtMostNineItems) {
    const std::pair<Reward, std::vector<ContainerType>> cases[] = {
        {{RewardIds::Coins, 100}, std::vector(9, Coin)}, {{RewardIds::Coins, 0}, {}},
        {{RewardIds::InfinityLives, 3600}, {Heart}},     {{RewardIds::Fan, 1.5f}, {Boosters, Boosters}},
        {{ProceduralIds::LevelChest, 1}, {Boosters}},    {{ProceduralIds::StarChest, 1}, {Boosters}},
        {{RewardIds::DoubleWeeklyItems, 1}, {Boosters}},
    };
    for (const auto& [reward, expected] : cases) {
        Await(Fly({reward}));
        EXPECT_EQ(std::exchange(Arrivals, {}), expected) << reward.Id;
    }
}

TEST_F(FlyOutsTest, TheCoinCounterWaitsForTheCoinsToLand) {
    const Reward coins{RewardIds::Coins, 50};
    Get<IRewardsService>().CollectReward(coins);
    Run(1);
    std::vector<std::string> shownAtFirstArrival;
    Await(Queue().ScheduleAndPlayAnimation({.Rewards = {coins}, .RewardReachedContainer = [&] {
                                                shownAtFirstArrival.push_back(TextOf("CoinsCounter"));
                                            }}));
    Run(0.6);
    EXPECT_EQ(shownAtFirstArrival, std::vector<std::string>{"100"});
    EXPECT_EQ(TextOf("CoinsCounter"), "150");

    Get<IRewardsService>().ForceCollectReward(coins);
    Run(0.6);
    EXPECT_EQ(TextOf("CoinsCounter"), "200");
}

TEST_F(FlyOutsTest, AStopCancelsEveryRequestAndLandsWhatIsInTheAir) {
    const auto playing = Fly({{RewardIds::Coins, 2}, {RewardIds::Fan, 1}});
    const auto waiting = Fly({{RewardIds::Lives, 1}});
    Run(0.15);
    Queue().StopAnimation();
    EXPECT_TRUE(playing.IsCancelled());
    EXPECT_TRUE(waiting.IsCancelled());
    EXPECT_EQ(Arrivals, (std::vector{Coin, Coin}));

    Await(Fly({{RewardIds::Lives, 1}}));
    EXPECT_EQ(Arrivals, (std::vector{Coin, Coin, Heart}));
}

TEST_F(FlyOutsTest, QuittingInMidFlightLogsNothing) {
    Fly({{RewardIds::Coins, 9}});
    Fly({{RewardIds::Lives, 1}});
    Run(0.2);
    Restart();
}

TEST_F(FlyOutsTest, AMissingIconCostsOnlyItsOwnRequest) {
    ExpectLog("No cached asset at path");
    const auto broken = Queue().ScheduleAndPlayAnimation({.Rewards = {{"NoSuchItem", 1}}, .Container = Weekly});
    Await(Fly({{RewardIds::Lives, 1}}));
    EXPECT_TRUE(broken.IsCancelled());
}

// Of the kinds that fly to a counter that has gone, only the chests still make themselves heard.
TEST_F(FlyOutsTest, AnItemWhoseCounterIsGoneLandsAtOnceAndOnlyAChestSoundsItsAppearance) {
    using Sounds = std::vector<std::string>;
    const std::pair<const char*, Sounds> cases[] = {
        {"ChestProceduralItem", {"ItemAppear"}},
        {"LevelChestProceduralItem", {"ItemAppear"}},
        {"BoosterProceduralItem", {}},
        {"PortalProceduralItem", {}},
    };
    for (const auto& [kind, sounds] : cases) {
        GetDriver().TakeSounds();
        auto& item = *GetWorld().Get<Engine::Templates>().Instantiate(kind, GetWorld().Root()).Get<ProceduralItem>();
        EXPECT_TRUE(item.PlayAnimation({.ItemTemplate = kind, .RewardId = RewardIds::Fan}).IsSucceeded()) << kind;
        EXPECT_EQ(GetDriver().TakeSounds(), sounds) << kind;
    }
}

TEST_F(FlyOutsTest, AFloatingRewardShowsItsAmountAndCompletesAfterItsDelayAndAnimation) {
    bool isComplete = false;
    Get<IFloatingRewardsService>().ShowReward(
        {{RewardIds::InfinityLives, 5400}, LayerNames::ScreenLayer, "Blue", 0.2f, [&] { isComplete = true; }},
        std::nullopt);
    Run(1.5);
    EXPECT_EQ(TextOf("FloatingRewardItemView"), "90m");
    EXPECT_FALSE(isComplete);
    Run(0.2);
    EXPECT_TRUE(isComplete);
}

TEST_F(FlyOutsTest, AFloatingRewardTakesTheRectangleOfItsReferenceAtItsPoint) {
    Engine::Node& screen = Get<Plinthos::IViewManager>().GetLayer(LayerNames::ScreenLayer).Container();
    Engine::Node& reference = screen.AddChild("reference");
    reference.SetPivot({0, 1});
    reference.SetSize({200, 100});
    reference.SetLocalScale(Engine::Vec3(0.5f));
    Get<IFloatingRewardsService>().ShowReward({{RewardIds::Coins, 5}, LayerNames::ScreenLayer}, reference, {0.1f, 0});
    const Engine::Node& item = *screen.Find("FloatingRewardItemView");
    EXPECT_EQ(item.Pivot(), Engine::Vec2(0, 1));
    EXPECT_EQ(item.LocalScale(), Engine::Vec3(0.5f));
    EXPECT_EQ(item.Size(), Engine::Vec2(200, 100));
    EXPECT_EQ(item.AnchoredPosition(), Engine::Vec2(0));
}

} // namespace
} // namespace Corvantis::Tessary
