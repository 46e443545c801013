// The record of what a level began with and what was used in it.
#include "models/boosts/boosts.h"
#include "models/coins/coins_purchases.h"
#include "models/game/game_service.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

using LevelActions = LevelTest;

TEST_F(LevelActions, TheEndReportsWhatWasUsedAndTheNextStartBeginsAfresh) {
    const auto reported = [&](std::initializer_list<const char*> keys) {
        std::string values;
        for (const char* key : keys)
            values += LastParam("level_action", key) + ";";
        return values;
    };
    Play({{"apple", 3}});
    EXPECT_EQ(reported({"type", "level_num", "level_type", "game_time"}), "start;1;normal;0;");
    const std::string unused = reported({"ingame_applied"});

    Get<IBoostsService>().BoostUsed(BoostType::Magnet);
    Get<ICoinsPurchaseService>().PurchaseDone(PurchaseIds::AddTime);
    Get<ICoinsPurchaseService>().PurchaseDone(PurchaseIds::RefillLives);
    Field().SetLeftTime(77.5f);
    Get<IGameService>().LoseGame();
    EXPECT_EQ(reported({"type", "game_time", "extra_time_applied", "clear_deck_applied"}), "lose;42.5;1;0;");
    EXPECT_NE(reported({"ingame_applied"}), unused);

    Await(Get<IGameService>().StartGameOnCurrentLevel(true));
    EXPECT_EQ(reported({"type", "extra_time_applied"}), "start;0;");
    EXPECT_EQ(reported({"ingame_applied"}), unused);
}

} // namespace
} // namespace Corvantis::Tessary
