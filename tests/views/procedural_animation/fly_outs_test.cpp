// Rewards flying to the main screen's counters, and rewards floating over it.
#include "core/view_management/view_names.h"
#include "drive/ui_survey.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/procedural_animation/procedural_animation_source.h"
#include "models/rewards/rewards.h"
#include "plinthos/view_manager.h"
#include "support/economy_fixture.h"
#include "views/procedural_animation/procedural_item.h"
#include "views/reward/floating_rewards.h"

namespace Corvantis::Tessary {
namespace {

using enum ContainerType;

// The fixture starts the game with a known number of coins and records every container the
// animation queue reports as reached. Tests schedule a flight, then either await its promise or
// sample the screen frame by frame, and compare the recorded arrivals with the expected ones. The
// record is never cleared on its own, so a test with several flights must empty it or count on it
// growing.
class FlyOutsTest : public EconomyTest {
protected:
    void SetUp() override {
        // The coin counter test builds on this amount: it reads 100, then 150, then 200.
        Do("set COINS_AMOUNT 100");
        Launch(2);
        Queue().RewardReachTarget.Add(Helmsa::Scope(),
                                      [this](ContainerType container) { Arrivals.push_back(container); });
    }

    IProceduralAnimationService& Queue() { return Get<IProceduralAnimationService>(); }
    // No container is named here, so each reward goes to the anchor of its own kind. A test that
    // needs another target calls the service directly.
    Helmsa::Promise<> Fly(std::vector<Reward> rewards) {
        return Queue().ScheduleAndPlayAnimation({.Rewards = rewards});
    }

    // One entry for each item that lands, in landing order, so two coins give two entries of Coin.
    std::vector<ContainerType> Arrivals;

    /// What is on the screen of one flight in one frame.
    struct Sighting {
        std::vector<Engine::Rect> Items;
        std::vector<Engine::Rect> Amounts;
    };

    /// Every frame of the flight until it ends.
    std::vector<Sighting> Watch(const Helmsa::Promise<>& flight) {
        // The view is looked up once and dereferenced, so it must already be on the screen when
        // the flight has been scheduled.
        Engine::Node& view = *FindUi(GetWorld(), ViewNames::ProceduralAnimationView).Node;
        std::vector<Sighting> frames;
        // The cap of 600 frames at 60 a second is 10 seconds, so a flight that never ends cannot
        // hang the test.
        while (flight.IsPending() && frames.size() < 600) {
            Run(1 / 60.0);
            Sighting& frame = frames.emplace_back();
            for (const ProceduralItem* item : view.GetAllInChildren<ProceduralItem>())
                if (item->GetNode().IsActive())
                    frame.Items.push_back(Engine::ScreenRect(item->GetNode()));
            // A label can be active yet fully faded, so its alpha is checked as well.
            for (const Engine::Label* label : view.GetAllInChildren<Engine::Label>())
                if (label->GetNode().IsActive() && label->Alpha() > 0)
                    frame.Amounts.push_back(Engine::ScreenRect(label->GetNode()));
        }
        return frames;
    }

    Engine::Rect Bounds(std::string_view path) { return FindUi(GetWorld(), path).Bounds; }
};

// Each case is a reward and the exact list of arrivals it must give. 100 coins are capped at nine
// items, 0 coins give none but the request still completes, 3600 of infinity lives is a single
// heart, and 1.5 fans make two items rather than one.
TEST_F(FlyOutsTest, EachRewardFliesToItsOwnAnchorWithAtMostNineItems) {
    const std::pair<Reward, std::vector<ContainerType>> cases[] = {
        {{RewardIds::Coins, 100}, std::vector(9, Coin)}, {{RewardIds::Coins, 0}, {}},
        {{RewardIds::InfinityLives, 3600}, {Heart}},     {{RewardIds::Fan, 1.5f}, {Boosters, Boosters}},
        {{ProceduralIds::LevelChest, 1}, {Boosters}},    {{ProceduralIds::StarChest, 1}, {Boosters}},
        {{RewardIds::DoubleWeeklyItems, 1}, {Boosters}},
    };
    for (const auto& [reward, expected] : cases) {
        Await(Fly({reward}));
        // The exchange empties the record, so the next case starts from nothing.
        EXPECT_EQ(std::exchange(Arrivals, {}), expected) << reward.Id;
    }
}

// The stars are seen to rise into the chest, small enough to leave its title clear, and their count stays by the chest
// rather than over the counters above it.
TEST_F(FlyOutsTest, TheStarsRiseIntoTheStarChestAndTheirCountRestsByIt) {
    const Engine::Rect chest = Bounds("starChest/button");
    const UiNode titleNode = FindUi(GetWorld(), "starChest/button/squish/text");
    // The words, which stand in the middle of the label's rectangle.
    const float titleWidth = titleNode.Label()->PreferredSize(titleNode.Label()->Text()).x;
    // The rectangle keeps the label's full height but only the width of the text. If the words are
    // 120 wide, it reaches 60 to either side of the centre.
    const Engine::Rect title{titleNode.Bounds.Center() - Engine::Vec2(titleWidth / 2, titleNode.Bounds.Height() / 2),
                             titleNode.Bounds.Center() + Engine::Vec2(titleWidth / 2, titleNode.Bounds.Height() / 2)};
    const Engine::Vec2 icon =
        Engine::ScreenRect(Get<IViewsContainerManager>().GetView<BaseViewComponent>(StarChallenge)->GetNode()).Center();
    // The container is named because a star chest reward would otherwise fly to Boosters, as the
    // cases of the first test show.
    const std::vector<Sighting> frames = Watch(
        Queue().ScheduleAndPlayAnimation({.Rewards = {{ProceduralIds::StarChest, 3}}, .Container = StarChallenge}));

    EXPECT_EQ(Arrivals, std::vector(3, StarChallenge));
    // Items need not be visible from the first frame, so the start of the flight is the first
    // frame that shows one.
    const auto first = std::ranges::find_if(frames, [](const Sighting& frame) { return !frame.Items.empty(); });
    ASSERT_NE(first, frames.end());
    // A star that simply appeared at its target would pass the other checks; this distance proves
    // that it travels.
    EXPECT_GT(glm::distance(first->Items.front().Center(), icon), 300);
    // Each visible label overwrites this, so after the loop it holds the place where the count was
    // last seen.
    std::optional<Engine::Rect> lastAmount;
    for (const Sighting& frame : frames) {
        for (const Engine::Rect& item : frame.Items)
            EXPECT_FALSE(item.Overlaps(title));
        for (const Engine::Rect& amount : frame.Amounts) {
            EXPECT_FALSE(amount.Overlaps(Bounds("LivesCounter/button")));
            EXPECT_FALSE(amount.Overlaps(Bounds("CoinsCounter/button")));
            lastAmount = amount;
        }
    }
    // Without this check a flight that never showed a count would pass the overlap checks above,
    // and the next lines would read an empty optional.
    ASSERT_TRUE(lastAmount);
    EXPECT_LT(std::abs(lastAmount->Center().x - icon.x), chest.Width() / 2);
    EXPECT_LT(lastAmount->Center().y, chest.Max.y); // screen points count up from the bottom
    // The count may rest a little below the chest. For a chest from 400 to 500, its centre must
    // lie between 250 and 500.
    EXPECT_GT(lastAmount->Center().y, chest.Min.y - 150);
}

TEST_F(FlyOutsTest, TheCoinCounterWaitsForTheCoinsToLand) {
    const Reward coins{RewardIds::Coins, 50};
    // The reward is collected a full second before the flight, yet the counter must still show the
    // old 100 when the coins arrive.
    Get<IRewardsService>().CollectReward(coins);
    Run(1);
    std::vector<std::string> shownAtFirstArrival;
    // The texts go into a vector so that the comparison also proves the callback ran exactly once
    // for this one reward.
    Await(Queue().ScheduleAndPlayAnimation({.Rewards = {coins}, .RewardReachedContainer = [&] {
                                                shownAtFirstArrival.push_back(TextOf("CoinsCounter"));
                                            }}));
    Run(0.6);
    EXPECT_EQ(shownAtFirstArrival, std::vector<std::string>{"100"});
    EXPECT_EQ(TextOf("CoinsCounter"), "150");

    // No flight is scheduled for this reward, so the counter must move to 200 without waiting for
    // one.
    Get<IRewardsService>().ForceCollectReward(coins);
    Run(0.6);
    EXPECT_EQ(TextOf("CoinsCounter"), "200");
}

TEST_F(FlyOutsTest, AStopCancelsEveryRequestAndLandsWhatIsInTheAir) {
    const auto playing = Fly({{RewardIds::Coins, 2}, {RewardIds::Fan, 1}});
    // This request queues behind the first, so the stop has to end one that is playing and one
    // that has not begun.
    const auto waiting = Fly({{RewardIds::Lives, 1}});
    Run(0.15);
    Queue().StopAnimation();
    EXPECT_TRUE(playing.IsCancelled());
    EXPECT_TRUE(waiting.IsCancelled());
    // Both coins are reported, but neither the fan of the same request nor the life of the waiting
    // one: what had not taken off does not land.
    EXPECT_EQ(Arrivals, (std::vector{Coin, Coin}));

    // The queue must still work after a stop. The record was not emptied, so the heart follows the
    // two coins.
    Await(Fly({{RewardIds::Lives, 1}}));
    EXPECT_EQ(Arrivals, (std::vector{Coin, Coin, Heart}));
}

// The one consumer never ends a request twice; were it to, the log would say how the request had ended.
TEST_F(FlyOutsTest, ARequestEndedTwiceSaysHowItHadEnded) {
    for (const bool isCompletedFirst : {true, false}) {
        // Declared before the request so that it is destroyed after it.
        Helmsa::Lifetime untilStopped;
        ProceduralAnimationSource request({}, untilStopped, [](ContainerType) {});
        if (isCompletedFirst)
            request.Complete();
        else
            request.Cancel();
        // The request has already ended by now, so both calls must be refused, and each logs the
        // status left by the first ending.
        request.Complete();
        request.Cancel();
    }
    // Two passes with two refused calls each give four errors. The status is spelled with one "l"
    // and the message with two, and the texts must match exactly.
    for (const char* status : {"Succeeded", "Canceled"}) {
        ExpectError(std::string("Fail to set result for animation completion handle\nTask status = ") + status);
        ExpectError(std::string("Fail to set handle cancelled.\nStatus = ") + status);
    }
}

TEST_F(FlyOutsTest, QuittingInMidFlightLogsNothing) {
    Fly({{RewardIds::Coins, 9}});
    Fly({{RewardIds::Lives, 1}});
    // This leaves the coins under way and the second request still waiting when the game restarts.
    Run(0.2);
    Restart();
}

TEST_F(FlyOutsTest, AMissingIconCostsOnlyItsOwnRequest) {
    ExpectLog("No cached asset at path");
    // The broken request is queued first, so the awaited life can land only if the queue moves on
    // after the failure.
    const auto broken = Queue().ScheduleAndPlayAnimation({.Rewards = {{"NoSuchItem", 1}}, .Container = Weekly});
    Await(Fly({{RewardIds::Lives, 1}}));
    EXPECT_TRUE(broken.IsCancelled());
}

// Of the kinds that fly to a counter that has gone, the chests, the common items and the lives still make themselves
// heard.
TEST_F(FlyOutsTest, AnItemWhoseCounterIsGoneLandsAtOnceAndSomeKindsSoundTheirAppearance) {
    using Sounds = std::vector<std::string>;
    const std::pair<const char*, Sounds> cases[] = {
        {"ChestProceduralItem", {"ItemAppear"}},
        {"LevelChestProceduralItem", {"ItemAppear"}},
        {"CommonProceduralItem", {"ItemAppear"}},
        {"LivesProceduralItem", {"ItemAppear"}},
        {"BoosterProceduralItem", {}},
        {"PortalProceduralItem", {}},
        {"CoinProceduralItem", {}},
        {"WeeklyProceduralItem", {}},
    };
    for (const auto& [kind, sounds] : cases) {
        // Sounds left from the previous kind are discarded, so the comparison covers this item
        // alone.
        GetDriver().TakeSounds();
        auto& item = *GetWorld().Get<Engine::Templates>().Instantiate(kind, GetWorld().Root()).Get<ProceduralItem>();
        // No target is given and no frame is run, so the promise must have succeeded by the time
        // the call returns.
        EXPECT_TRUE(item.PlayAnimation({.ItemTemplate = kind, .RewardId = RewardIds::Fan}).IsSucceeded()) << kind;
        EXPECT_EQ(GetDriver().TakeSounds(), sounds) << kind;
    }
}

// Some kinds sound their landing before they report it, others after; every kind is still seen as it reports.
TEST_F(FlyOutsTest, EachKindSoundsItsLandingOnItsOwnSideOfItsArrival) {
    using Sounds = std::vector<std::string>;
    const std::pair<const char*, Sounds> cases[] = {
        {"CommonProceduralItem", {"ItemHit"}}, {"CoinProceduralItem", {"CoinHit"}}, {"LivesProceduralItem", {}},
        {"BoosterProceduralItem", {}},         {"PortalProceduralItem", {}},        {"ChestProceduralItem", {}},
        {"WeeklyProceduralItem", {}},
    };
    // All kinds fly to the same view, since only the order of sound and report is compared.
    auto* target = Get<IViewsContainerManager>().GetView<BaseViewComponent>(Coin);
    for (const auto& [kind, heardOnArrival] : cases) {
        auto& item = *GetWorld().Get<Engine::Templates>().Instantiate(kind, GetWorld().Root()).Get<ProceduralItem>();
        const auto flight = item.PlayAnimation({.ItemTemplate = kind, .Target = target, .RewardId = RewardIds::Fan});
        // Taken after the start, so that a sound made by the item's appearance is not counted as
        // its landing.
        GetDriver().TakeSounds();
        // Empty means not yet arrived, which differs from arriving with no sound.
        std::optional<Sounds> heard;
        bool isShown = false;
        // Sounds and visibility are read inside the callback, at the moment of the report. An
        // empty list therefore means only that nothing was heard before it; a sound may still
        // follow.
        flight.OnSuccess([&] {
            heard = GetDriver().TakeSounds();
            isShown = item.GetNode().IsActive();
        });
        ASSERT_TRUE(RunUntil([&] { return heard.has_value(); }, 3)) << kind;
        EXPECT_EQ(*heard, heardOnArrival) << kind;
        EXPECT_TRUE(isShown) << kind;
    }
}

TEST_F(FlyOutsTest, AFloatingRewardShowsItsAmountAndCompletesAfterItsDelayAndAnimation) {
    bool isComplete = false;
    Get<IFloatingRewardsService>().ShowReward(
        {{RewardIds::InfinityLives, 5400}, LayerNames::ScreenLayer, "Blue", 0.2f, [&] { isComplete = true; }},
        std::nullopt);
    // With the delay of 0.2 seconds, completion must fall between 1.5 and 1.7 seconds after the
    // call.
    Run(1.5);
    // 5400 seconds divided by 60 are shown as 90 minutes.
    EXPECT_EQ(TextOf("FloatingRewardItemView"), "90m");
    EXPECT_FALSE(isComplete);
    Run(0.2);
    EXPECT_TRUE(isComplete);
    // No reference was passed, so the rectangle could not be set up. That is logged, but the
    // reward is still shown and completed.
    ExpectError("Failed to setup rect of floating reward item INF_LIVES_REWARD, amount = 5400");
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
    // The whole position is carried by the anchors, so nothing is left over here.
    EXPECT_EQ(item.AnchoredPosition(), Engine::Vec2(0));
    // It starts where the reference's pivot is, moved by the offset.
    const Engine::Vec2 start = Engine::ScreenPosition(reference) / GetWorld().ScreenSize() + Engine::Vec2(0.1f, 0);
    EXPECT_LT(glm::distance(item.AnchorMin(), start), 1e-5f);
    EXPECT_EQ(item.AnchorMax(), item.AnchorMin());
}

} // namespace
} // namespace Corvantis::Tessary
