// Which game mode is chosen, and what it changes.
#include "models/game_mode/game_mode.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

using GameMode = LevelTest;

TEST_F(GameMode, TheRemoteModeWinsAndChangesTimesAndTheSequence) {
    Do(R"(remote {"GameModeConfig": {"ModeType": "classic_easy",
                                     "EasyGameModeConfig": {"TimeMultiplyer": 1.25, "LevelAfterFirst": 10}}})");
    SetLevel({{"apple", 3}}, {}, 90.7f);
    BootIntoPlay();
    const auto& mode = Get<IGameModeService>();
    EXPECT_TRUE(mode.IsEasyModeActive());
    EXPECT_EQ(Field().MaxTime().Value(), 112.5f);
    for (const auto [file, played] : {std::pair(1, 1), {2, 10}, {15, 15}})
        EXPECT_EQ(mode.GetLevelAfterFirst(file), played);
}

} // namespace
} // namespace Corvantis::Tessary
