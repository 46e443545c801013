// The gem challenge stands for both: its windows, its items and its chests.
#include "core/localization/localization_model.h"
#include "drive/ui_survey.h"
#include "models/collectables/collectables_challenge.h"
#include "models/collectables/collectables_model.h"
#include "models/items/special_items_loader.h"
#include "models/rewards/reward_ids.h"
#include "support/challenge_test.h"
#include "support/lesson_sight.h"

namespace Corvantis::Tessary {
namespace {

constexpr const char* Gem = "Gem_SpecialItem";

class CollectablesTest : public ChallengeTest {
protected:
    /// A window from Monday to Wednesday, with a chest of coins for each requirement.
    void Prepare(const std::vector<int>& requiredItems, const Json& changes = Json::object()) {
        const Json coins{{"reward", {{"id", RewardIds::Coins}, {"value", 50}}}, {"chance", 1}};
        const Json chest{{"groups", {{{"elements", {coins}}}}}};
        // Day 2 is Monday, so 3 is Tuesday and 0 is Saturday; the duration is in hours. One chest
        // is made for each requirement, so both lists keep the same length.
        Json config{{"minLevel", 0},
                    {"startDay", 2},
                    {"duration", 48},
                    {"requiredItems", requiredItems},
                    {"rewardSets", std::vector(requiredItems.size(), chest)}};
        config.update(changes);
        StandInLobby();
        Do("patch Config/GlobalConfig " + Json{{"gemChallengeConfig", config}}.dump());
    }

    IGemChallengeService& Gems() { return Get<IGemChallengeService>(); }
    std::vector<ItemCount> ItemsForALevel() { return Get<ICollectablesItemsCreationProvider>().GetItemsToCreate(); }
};

// Active looks at the two times alone: an end that is set and a start that is not. Available asks
// on top that the challenge is enabled and not locked, which is why the locked row and the
// disabled row with only an end are active yet not available.
TEST(CollectablesModel, ActiveNeedsAnEndAndNoStartAndAvailableNeedsBothSwitchesToo) {
    constexpr Ticks Later = 5 * TicksPerDay;
    const struct {
        bool Enabled, Locked;
        std::optional<Ticks> End, Start;
        bool Active, Available;
    } cases[] = {
        {true, false, Later, std::nullopt, true, true},   {true, false, std::nullopt, std::nullopt, false, false},
        {true, false, std::nullopt, Later, false, false}, {true, false, Later, Later, false, false},
        {true, true, Later, std::nullopt, true, false},   {false, false, Later, std::nullopt, true, false},
        {false, true, std::nullopt, Later, false, false},
    };
    for (const auto& row : cases) {
        CollectablesChallengeModel model;
        model.SetEnabled(row.Enabled);
        model.SetLocked(row.Locked);
        model.SetEndTime(row.End);
        model.SetStartTime(row.Start);
        const auto at = testing::Message() << row.Enabled << row.Locked << row.End.has_value() << row.Start.has_value();
        EXPECT_EQ(model.Active().Value(), row.Active) << at;
        EXPECT_EQ(model.IsAvailable().Value(), row.Available) << at;
    }

    // Either time may come first: the window opens with the second write and closes with the first.
    CollectablesChallengeModel model;
    model.SetEnabled(true);
    model.SetStartTime(Later);
    model.SetEndTime(Later);
    EXPECT_FALSE(model.IsAvailable().Value());
    model.SetStartTime(std::nullopt);
    EXPECT_TRUE(model.IsAvailable().Value());
    model.SetLocked(true);
    EXPECT_FALSE(model.IsAvailable().Value());
}

// Whether the chest can be opened follows every write that bears on it, and tells those who listen.
TEST(CollectablesModel, TheChestCanBeOpenedOnceAFullBarIsAvailableAndNotCompleted) {
    CollectablesChallengeModel model;
    std::vector<bool> heard;
    std::vector<int> seen;
    // Bind passes on the present value at once, so each list has its first entry before anything
    // is written.
    model.CanCompleteLevel().Bind({}, [&](bool can) { heard.push_back(can); });
    model.LastSeenProgress().Bind({}, [&](int progress) { seen.push_back(progress); });
    model.SetEnabled(true);
    // With an end set and 0 of 0 items needed, the bar already counts as full, so the chest can be
    // opened until the requirement of 3 arrives. That gives the early true and false in the list
    // of what was heard.
    model.SetEndTime(5 * TicksPerDay);
    model.SetRequiredProgress(3);
    model.SetProgress(2);
    EXPECT_FALSE(model.CanCompleteLevel().Value()) << "one short";
    model.SetProgress(3);
    EXPECT_TRUE(model.CanCompleteLevel().Value());
    model.SetLastSeenProgress(3);
    model.SetCompleted(true);
    EXPECT_FALSE(model.CanCompleteLevel().Value());
    model.SetCompleted(false);
    model.SetLocked(true);
    EXPECT_FALSE(model.CanCompleteLevel().Value());
    model.SetLocked(false);
    model.SetStartTime(6 * TicksPerDay);
    EXPECT_FALSE(model.CanCompleteLevel().Value()) << "between windows";
    // Nine entries: the value at binding, then one for each change. SetProgress(2) leaves the
    // value false and is not reported.
    EXPECT_EQ(heard, (std::vector{false, true, false, true, false, true, false, true, false}));
    EXPECT_EQ(seen, (std::vector{0, 3}));
}

// Monday 06:00, a window from Monday to Wednesday unless the row moves it.
TEST_F(CollectablesTest, EachStateOfTheScheduleShowsInTheModel) {
    // The first of January 2024 is a Monday, so day(3) is the Wednesday on which the default
    // window closes.
    const auto day = [](int january) { return DateTime::FromDate(2024, 1, january).Timestamp; };
    // At Monday 06:00 a start on day 3 is still ahead, on Tuesday the 2nd. With day 0 the last
    // window ran its 48 hours from Saturday and closed at midnight, six hours ago, so the next
    // start is Saturday the 6th.
    const struct {
        const char* State;
        Json Changes;
        bool Enabled, Locked, Active, Completed;
        std::optional<Ticks> Start, End;
    } cases[] = {
        {"disabled", {{"enabled", false}}, false, false, false, false, std::nullopt, std::nullopt},
        {"locked", {{"minLevel", 10000}}, true, true, false, false, std::nullopt, std::nullopt},
        {"waiting for this week's", {{"startDay", 3}}, true, false, false, false, day(2), std::nullopt},
        {"waiting after this week's", {{"startDay", 0}}, true, false, false, false, day(6), std::nullopt},
        {"running", Json::object(), true, false, true, false, std::nullopt, day(3)},
        {"completed", Json::object(), true, false, true, true, std::nullopt, day(3)},
    };
    for (const auto& row : cases) {
        Restart();
        Prepare({10}, row.Changes);
        if (row.Completed) {
            // The id must match the current window for the saved level to count; level 1 of a
            // single requirement then means that all chests are taken.
            Do("set GEM_COLLECTABLES_CHALLENGE_ID 1252");
            Do("set GEM_COLLECTABLES_CHALLENGE_LEVEL 1");
        }
        Ready();
        EXPECT_EQ(Gems().Enabled().Value(), row.Enabled) << row.State;
        EXPECT_EQ(Gems().Locked().Value(), row.Locked) << row.State;
        EXPECT_EQ(Gems().Active().Value(), row.Active) << row.State;
        // Active serves for both checks because no row is active while it is locked or disabled.
        EXPECT_EQ(Gems().IsAvailable().Value(), row.Active) << row.State;
        EXPECT_EQ(Gems().Completed().Value(), row.Completed) << row.State;
        EXPECT_EQ(Gems().StartTimestampUtc().Value(), row.Start) << row.State;
        EXPECT_EQ(Gems().EndTimestampUtc().Value(), row.End) << row.State;
    }

    // The running window closes on Wednesday and the next opens on Monday.
    Away(42 * Hour + 60);
    Run(0.1);
    EXPECT_FALSE(Gems().Active().Value());
    EXPECT_EQ(Gems().StartTimestampUtc().Value(), day(8));
    EXPECT_EQ(Gems().EndTimestampUtc().Value(), std::nullopt);
    Away(5 * Day);
    Run(0.1);
    EXPECT_TRUE(Gems().Active().Value());
    EXPECT_EQ(Gems().StartTimestampUtc().Value(), std::nullopt);
    EXPECT_EQ(Gems().EndTimestampUtc().Value(), day(10));
}

TEST_F(CollectablesTest, AFullBarOpensAChestAndTheWindowClosesOnTime) {
    Prepare({10, 20, 30});
    Ready();
    EXPECT_EQ(Stored("GEM_COLLECTABLES_CHALLENGE_ID"), 1252);
    EXPECT_EQ(std::ranges::count(Get<ISpecialItemsLoader>().GetLoadedItems(), Gem), 1);

    // Ten of the 12 fill the first bar; the other 2 carry over into the second, which needs 20.
    Gems().CountItems(12);
    Do("open ScreenLayer MainScreen");
    Until("OpenChestPopup");
    Ready();
    EXPECT_EQ(Stored("GEM_COLLECTABLES_CHALLENGE_LEVEL"), 1);
    EXPECT_EQ(Stored("GEM_COLLECTABLES_CHALLENGE_PROGRESS"), 2);
    EXPECT_EQ(Gems().LastSeenProgress().Value(), 2);
    // Counted in hours from Monday 00:00 to the present 06:00; the tolerance of 0.05 is three
    // minutes.
    EXPECT_NEAR(std::stof(LastParam("gem_challenge_collected_small", "time_from_start")), 6, 0.05);
    EXPECT_EQ(LastParam("gem_challenge_collected_small", "week_num"), "1");

    Away(42 * Hour);
    Run(0.1);
    EXPECT_FALSE(IsVisible("gemChallenge/button"));
    EXPECT_TRUE(ItemsForALevel().empty());
    ExpectError("Can not count items while feature is not active");
    Gems().CountItems(1);

    // Twelve days after Wednesday is Monday the 15th, two windows later, so the id grows by 2. The
    // 2 gems left over don't come along, and the requirement is the first one again.
    Away(12 * Day);
    Run(0.1);
    EXPECT_TRUE(IsVisible("gemChallenge/button"));
    EXPECT_EQ(Stored("GEM_COLLECTABLES_CHALLENGE_ID"), 1254);
    EXPECT_EQ(Gems().CurrentProgress().Value(), 0);
    EXPECT_EQ(Gems().RequiredProgress().Value(), 10);
}

TEST_F(CollectablesTest, AFourthChestIsPaidWithoutAnEventAndCompletesTheChallenge) {
    Prepare({1, 1, 1, 1});
    Ready();
    // Each chest takes one item and the rest carries over: 5, 4, 3, 2, 1. The fifth try gives
    // nothing although an item is left, since no level remains.
    Gems().CountItems(5);
    for (int chest = 0; chest < 4; ++chest)
        EXPECT_EQ(Gems().TryCompleteLevel(), (std::vector<Reward>{{RewardIds::Coins, 50}}));
    EXPECT_FALSE(Gems().TryCompleteLevel());
    EXPECT_EQ(EventsNamed("gem_challenge_collected_large").size(), 1u);
    EXPECT_TRUE(ItemsForALevel().empty());

    Restart();
    Prepare({1, 1, 1, 1});
    Ready();
    Tap("gemChallenge/button");
    EXPECT_TRUE(EventsNamed("gem_challenge_pressed").empty());

    Restart();
    Prepare({1, 1, 1, 1});
    // A stored level below zero counts as the first: the next chest brings it to 1, not to -6. The
    // progress is set to 0 because an item was left over above.
    Do("set GEM_COLLECTABLES_CHALLENGE_LEVEL -7");
    Do("set GEM_COLLECTABLES_CHALLENGE_PROGRESS 0");
    Ready();
    Gems().CountItems(1);
    EXPECT_EQ(Gems().TryCompleteLevel(), (std::vector<Reward>{{RewardIds::Coins, 50}}));
    EXPECT_EQ(Stored("GEM_COLLECTABLES_CHALLENGE_LEVEL"), 1);
}

TEST_F(CollectablesTest, TheFirstLookLeadsToThePopupAndTheFirstLevelHasAGemToExplain) {
    // The draw for a level can only give 0 gems, so the 1 below comes from the unfinished
    // tutorial, and saving its flag brings the count back to 0.
    Prepare({10}, {{"requiredItemsLevelCounts", {0}}, {"requiredItemsLevelCountChances", {1}}});
    Boot();
    Until("Tutorial");
    Run(1);
    Do("tap 964 650");
    Until("GemChallengeInfo");
    EXPECT_EQ(TextOf("GemChallengeInfo/bar"), "0/10");

    EXPECT_EQ(ItemsForALevel().at(0).Count, 1);
    Get<IStorageModel>().SaveBool("GemChallengeTutorial", true);
    EXPECT_EQ(ItemsForALevel().at(0).Count, 0);
}

// The finger comes from the middle of the lobby, and the box says what the button is, leaving its bar and its timer
// bare at a phone's size and a tablet's.
TEST_F(CollectablesTest, TheFirstLookSaysWhatItPointsAtAndLeavesItsBarAndTimerBare) {
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1536, 2048}}) {
        const std::string at = fmt::format(" at {}x{}", screen.x, screen.y);
        // Set before Restart so that the new run starts at this size. The lesson's flag is cleared
        // as well, because saved values outlast a restart and the lesson would otherwise show in
        // the first round only.
        Options.ScreenSize = screen;
        Restart();
        Do("set GemChallengeMetaFirstLookTutorial 0");
        Prepare({10});
        Boot();
        Until("Tutorial");
        Run(1);
        ASSERT_EQ(LastParam("g_tutor_show", "tutor_id"), GemChallengeFirstLook) << at;
        EXPECT_EQ(TextOf("Tutorial/message/text"),
                  Get<ILocalizationModel>().GetLocalizedString("FIRST_LOOK_GEM_CHALLENGE"));
        const auto rect = [this](const char* path) { return Engine::ScreenRect(*FindUi(GetWorld(), path).Node); };
        ExpectTheLessonShows(GetWorld(), "message",
                             {rect("gemChallenge/button"), rect("gemChallenge/button/squish/bar"),
                              rect("gemChallenge/button/squish/caption"), rect("storeButton"), rect("start/play")},
                             at);
    }
}

TEST_F(CollectablesTest, AButtonThatAppearsBehindAnotherTabKeepsItsFirstLookForLater) {
    Prepare({10}, {{"startDay", 3}});
    Ready();
    EXPECT_FALSE(IsVisible("gemChallenge/button"));
    Tap("storeTab");
    Run(1);
    // Tuesday 06:00, six hours into the window: the button appears while the store tab is in
    // front. The lesson must not count as shown then, or it would be missing after the restart.
    Away(Day);
    Run(1);
    EXPECT_FALSE(IsVisible("Tutorial"));

    Restart();
    Prepare({10}, {{"startDay", 3}});
    Boot();
    Until("Tutorial");
}

} // namespace
} // namespace Corvantis::Tessary
