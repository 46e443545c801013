// Which game mode is chosen, and what it changes.
#include "core/storage/storage_model.h"
#include "core/view_management/view_names.h"
#include "models/game_mode/game_mode.h"
#include "support/level_test.h"

#include <fmt/format.h>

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
    // The fraction of the level's time is dropped before the multiplier is applied: 90.7 becomes
    // 90, and 90 x 1.25 = 112.5, whereas the full value would give 113.375.
    EXPECT_EQ(Field().MaxTime().Value(), 112.5f);
    // File 1 stays first, file 2 is raised to 10, and file 15, already beyond 10, is left alone.
    for (const auto [file, played] : {std::pair(1, 1), {2, 10}, {15, 15}})
        EXPECT_EQ(mode.GetLevelAfterFirst(file), played);
}

// The shown number counts the levels won, however far the mode moves the files.
TEST_F(GameMode, AWinOnARaisedFileCountsOneLevel) {
    Do(R"(remote {"GameModeConfig": {"ModeType": "classic_easy",
                                     "EasyGameModeConfig": {"TimeMultiplyer": 1, "LevelAfterFirst": 10}}})");
    StandAt(2);
    // Both variants get the same short goal, so the win does not hang on which of them is played.
    // The doubled braces are how fmt writes a literal brace.
    for (const char* variant : {"easy", "normal"})
        Do(fmt::format(
            R"(patch Levels/levels_base/{}/level10 {{"time": 120, "goal": [{{"id": "apple", "count": 3}}]}})",
            variant));
    BootIntoPlay();
    Run(1);
    Take({"apple", "apple", "apple"});
    Until(ViewNames::WinPopup);
    // The shown number goes from 2 to 3, while the stored file follows the raised one that was
    // played, from 10 to 11.
    EXPECT_EQ(Get<IStorageModel>().LoadInt("LEVEL_SUM_KEY"), 3);
    EXPECT_EQ(Get<IStorageModel>().LoadInt("LEVEL_KEY"), 11);
}

} // namespace
} // namespace Corvantis::Tessary
