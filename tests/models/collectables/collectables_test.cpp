// The gem challenge stands for both: its windows, its items and its chests.
#include "core/localization/localization_model.h"
#include "drive/ui_survey.h"
#include "models/collectables/collectables_challenge.h"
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

TEST_F(CollectablesTest, AFullBarOpensAChestAndTheWindowClosesOnTime) {
    Prepare({10, 20, 30});
    Ready();
    EXPECT_EQ(Stored("GEM_COLLECTABLES_CHALLENGE_ID"), 1252);
    EXPECT_EQ(std::ranges::count(Get<ISpecialItemsLoader>().GetLoadedItems(), Gem), 1);

    Gems().CountItems(12);
    Do("open ScreenLayer MainScreen");
    Until("OpenChestPopup");
    Ready();
    EXPECT_EQ(Stored("GEM_COLLECTABLES_CHALLENGE_LEVEL"), 1);
    EXPECT_EQ(Stored("GEM_COLLECTABLES_CHALLENGE_PROGRESS"), 2);
    EXPECT_EQ(Gems().LastSeenProgress(), 2);
    EXPECT_NEAR(std::stof(LastParam("gem_challenge_collected_small", "time_from_start")), 6, 0.05);
    EXPECT_EQ(LastParam("gem_challenge_collected_small", "week_num"), "1");

    Away(42 * Hour);
    Run(0.1);
    EXPECT_FALSE(IsVisible("gemChallenge/button"));
    EXPECT_TRUE(ItemsForALevel().empty());
    ExpectError("Can not count items while feature is not active");
    Gems().CountItems(1);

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
    Do("set GEM_COLLECTABLES_CHALLENGE_LEVEL -7");
    Do("set GEM_COLLECTABLES_CHALLENGE_PROGRESS 0");
    Ready();
    Gems().CountItems(1);
    EXPECT_EQ(Gems().TryCompleteLevel(), (std::vector<Reward>{{RewardIds::Coins, 50}}));
    EXPECT_EQ(Stored("GEM_COLLECTABLES_CHALLENGE_LEVEL"), 1);
}

TEST_F(CollectablesTest, TheFirstLookLeadsToThePopupAndTheFirstLevelHasAGemToExplain) {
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
