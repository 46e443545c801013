// The record of what a level began with and what was used in it.
#include "models/boosts/boosts.h"
#include "models/coins/coins_purchases.h"
#include "models/game/game_service.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

using LevelActions = LevelTest;

TEST_F(LevelActions, TheEndReportsWhatWasUsedAndTheNextStartBeginsAfresh) {
    // Joins the latest values of the given keys, each closed by a semicolon, so that one
    // comparison covers several parameters.
    const auto reported = [&](std::initializer_list<const char*> keys) {
        std::string values;
        for (const char* key : keys)
            values += LastParam("level_action", key) + ";";
        return values;
    };
    Play({{"apple", 3}});
    EXPECT_EQ(reported({"type", "level_num", "level_type", "game_time"}), "start;1;normal;0;");
    // Kept as the text for no boosts used, to compare with after the loss and after the restart.
    const std::string unused = reported({"ingame_applied"});

    Get<IBoostsService>().BoostUsed(BoostType::Magnet);
    Get<ICoinsPurchaseService>().PurchaseDone(PurchaseIds::AddTime);
    // A refill of lives adds to neither count: the record of the loss still has one extra time and
    // no cleared deck.
    Get<ICoinsPurchaseService>().PurchaseDone(PurchaseIds::RefillLives);
    Field().SetLeftTime(77.5f);
    Get<IGameService>().LoseGame();
    // The time played is the level's time less what is left: 120 - 77.5 = 42.5.
    EXPECT_EQ(reported({"type", "game_time", "extra_time_applied", "clear_deck_applied"}), "lose;42.5;1;0;");
    EXPECT_NE(reported({"ingame_applied"}), unused);

    Await(Get<IGameService>().StartGameOnCurrentLevel(true));
    // The purchase and the boost of the lost game must not carry over into the new record.
    EXPECT_EQ(reported({"type", "extra_time_applied"}), "start;0;");
    EXPECT_EQ(reported({"ingame_applied"}), unused);
}

TEST_F(LevelActions, AWinCarriesEveryKeyAndTheBoostsAndTimeBoughtOnTheWay) {
    Play({{"apple", 3}});
    Get<IBoostsService>().BoostUsed(BoostType::Magnet);
    Get<IBoostsService>().BoostUsed(BoostType::Magnet);
    Get<ICoinsPurchaseService>().PurchaseDone(PurchaseIds::AddTime);
    ASSERT_EQ(Do("play win")["result"], "won");
    // The next start must wait for the win's record, or the order that the indexes below rely on
    // would not be certain.
    ASSERT_TRUE(RunUntil([this] { return LastParam("level_action", "type") == "win"; }));
    Await(Get<IGameService>().StartGameOnCurrentLevel(true));

    // The win, and the start of the level after it.
    const std::vector<AnalyticsEvent> records = EventsNamed("level_action");
    // The start, the win and the next start; the indexing below needs all three, hence an
    // assertion that stops the test.
    ASSERT_EQ(records.size(), 3);
    const auto param = [](const AnalyticsEvent& record, std::string_view key) {
        const AnalyticsValue* value = record.Find(key);
        // A missing key gets a text of its own, so it cannot be mistaken for an empty value.
        return value ? AnalyticsValueToText(*value) : "(absent)";
    };
    const AnalyticsEvent& win = records[1];
    EXPECT_EQ(param(win, "type"), "win");
    // The number of keys is fixed here, so a parameter added to or removed from the record has to
    // be matched in this line.
    EXPECT_EQ(win.Params().size(), 21);
    // Boosts that were not used are listed too, with 0, and the two uses of Magnet are summed.
    EXPECT_EQ(param(win, "ingame_applied"), R"({"Magnet":2,"Back":0,"Fan":0,"Freeze":0})");
    EXPECT_EQ(param(win, "extra_time_applied"), "1");
    EXPECT_EQ(param(win, "collected_stars"), "3");

    const AnalyticsEvent& next = records[2];
    EXPECT_EQ(param(next, "ingame_applied"), R"({"Magnet":0,"Back":0,"Fan":0,"Freeze":0})");
    EXPECT_EQ(param(next, "extra_time_applied"), "0");
    EXPECT_EQ(param(next, "resource_collected"), "-1");
}

} // namespace
} // namespace Corvantis::Tessary
