// The level sequence, the choice of a level set, and how a level is eased and scaled.
#include "core/history/sessions_history.h"
#include "core/storage/storage_model.h"
#include "engine/assets/asset_store.h"
#include "models/difficulty/difficulty.h"
#include "models/levels/levels.h"
#include "support/game_test.h"

#include <fmt/format.h>

#include <limits>
#include <optional>
#include <tuple>

namespace Corvantis::Tessary {
namespace {

// Runs the level services on prepared storage, configuration and level files. Two numbers are kept
// apart throughout: LEVEL_KEY is the file being played, and LEVEL_SUM_KEY is the number shown to
// the player. A case writes its overrides first, then calls Launch, and may add games to the
// session history with Record, from which the difficulty is chosen. Restart begins another run,
// after which patches are applied and Launch is called again.
class LevelsTest : public GameTest {
protected:
    void Launch(int fileNumber, int shownNumber) {
        Do(fmt::format("set LEVEL_KEY {}", fileNumber));
        Do(fmt::format("set LEVEL_SUM_KEY {}", shownNumber));
        Ready();
    }

    void Record(int level, bool isWin, float seconds) {
        // The history takes a game as a begin and an end, so each record is a finished game.
        Get<ISessionsHistoryService>().BeginGame(level);
        Get<ISessionsHistoryService>().EndGame(isWin, seconds);
    }

    LevelTuplePtr Current() { return Get<ILevelModel>().CurrentLevel().Value(); }
    int Stored(const char* key) { return Get<IStorageModel>().LoadInt(key); }
    ILevelDifficultyService& Difficulty() { return Get<ILevelDifficultyService>(); }
};

TEST_F(LevelsTest, AfterTheLastFileARandomOneFollowsAndTheShownNumberCountsOn) {
    Launch(2000, 2030);
    Await(Get<ILevelService>().SwitchToNextLevel());

    EXPECT_EQ(Stored("LEVEL_SUM_KEY"), 2031);
    // The next file is random, so only its range can be checked; both ends are allowed, and file
    // 2000 itself lies outside it.
    EXPECT_GE(Stored("LEVEL_KEY"), 30);
    EXPECT_LE(Stored("LEVEL_KEY"), 1999);
    EXPECT_EQ(Current()->LevelNumber, Stored("LEVEL_KEY"));
    EXPECT_EQ(Current()->LevelCorrectNumber, 2031);
}

TEST_F(LevelsTest, ADamagedShownNumberIsReadWithinNoneAndHalfTheLargestInt) {
    constexpr int Largest = std::numeric_limits<int>::max();
    // The smallest int is read as 0 and then counts on to 1. The largest is read as its half,
    // 1073741823, and stays there, as the next level adds nothing at the cap.
    for (const auto [damaged, shown, next] :
         {std::tuple(std::numeric_limits<int>::min(), 0, 1), {Largest, Largest / 2, Largest / 2}}) {
        Launch(40, damaged);
        EXPECT_EQ(Current()->LevelCorrectNumber, shown) << damaged;
        Await(Get<ILevelService>().SwitchToNextLevel());
        EXPECT_EQ(Stored("LEVEL_SUM_KEY"), next) << damaged;
        Restart();
    }
}

// A store that has lost its shown number steps back from 2, so the player lands on shown level 1, not below the first.
TEST_F(LevelsTest, SteppingBackTakesOneFromTheFileAndFromTheShownNumber) {
    for (const auto [storedShown, shown] : {std::pair<std::optional<int>, int>(40, 39), {std::nullopt, 1}}) {
        Launch(41, 40);
        // The key goes only after the launch, so it is the step back that meets the missing
        // number.
        if (!storedShown)
            Get<IStorageModel>().DeleteSave("LEVEL_SUM_KEY");
        Await(Get<ILevelService>().SwitchToPreviousLevel());
        EXPECT_EQ(Stored("LEVEL_SUM_KEY"), shown) << storedShown.value_or(-1);
        EXPECT_EQ(Stored("LEVEL_KEY"), 40);
        EXPECT_EQ(Current()->LevelCorrectNumber, shown);
        EXPECT_EQ(Current()->LevelNumber, 40);
        Restart();
    }
}

TEST_F(LevelsTest, ARemoteSetFallsBackOnTheBaseSetForAMissingOrMalformedFile) {
    Do(R"(remote {"LevelsSetId": "trial"})");
    auto& assets = GetWorld().Get<Engine::AssetStore>();
    assets.OverrideText("Levels/trial/easy/level2", R"({"time": 777, "goal": [{"id": "apple", "count": 3}]})");
    // Cut off in the middle, so parsing fails. The two variants fall back separately: easy keeps
    // its 777 seconds from the trial set while normal comes from the base set.
    assets.OverrideText("Levels/trial/normal/level2", R"({"time": )");
    Launch(2, 2);

    EXPECT_EQ(Current()->GetLevelByGlobalDifficulty(0).Time, 777);
    EXPECT_FALSE(Current()->GetLevelByGlobalDifficulty(1).Goal.empty());
    Await(Get<ILevelService>().SwitchToNextLevel());
    // The trial set has no override for level 3, so this step covers the missing file.
    EXPECT_EQ(Current()->LevelNumber, 3);
}

TEST_F(LevelsTest, LossesAcrossRestartsLeadToTheEasyVariant) {
    // The four launches see 0, 1, 2 and 3 earlier losses on level 2; with a switch of 2 the third
    // is the first to get the easy variant, 0.
    for (const int expected : {1, 1, 0, 0}) {
        Do(R"(patch Levels/levels_base/normal/level2 {"switch": 2})");
        Launch(2, 2);
        EXPECT_EQ(Difficulty().GetGlobalDifficulty(), expected);
        Record(2, false, 10);
        Restart();
    }
}

struct GroupCase {
    float SolvingSeconds;
    int Group;
    float Multiplier;
};

// GoogleTest finds this by argument lookup and names the case by its seconds instead of printing
// the raw bytes of the struct.
void PrintTo(const GroupCase& groupCase, std::ostream* out) {
    *out << groupCase.SolvingSeconds << " s";
}

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added.
class DifficultyGroupsTest : public LevelsTest, public testing::WithParamInterface<GroupCase> {};

TEST_P(DifficultyGroupsTest, TheFirstGamesOfTheTrackedLevelsChooseTheGroup) {
    Do(R"(patch Config/GlobalConfig {"difficultyGroupsConfig": {"levelFromStartSolvingTrack": 1, )"
       R"("levelToEndSolvingTrack": 2, "unselectedGroupDifficulty": 9, "groups": [)"
       R"({"solvingThreshold": 100, "difficulty": 1}, {"solvingThreshold": 200, "difficulty": 2}, )"
       R"({"solvingThreshold": 300, "difficulty": 3}]}})");
    Launch(2, 2);
    // The first games on levels 1 and 2 add up to SolvingSeconds: 40 + (SolvingSeconds - 40). The
    // second game on level 2 must not count, or its 500 seconds would push each case into the last
    // group.
    Record(1, true, 40);
    Record(2, false, GetParam().SolvingSeconds - 40);
    Record(2, true, 500);
    // Both tracked levels have been played, but the group is chosen only on the switch to the next
    // level, so the value for no group still holds.
    EXPECT_EQ(Difficulty().GetDifficultyMultiplier(), 9);

    Await(Get<ILevelService>().SwitchToNextLevel());
    EXPECT_EQ(Difficulty().GetDifficultyMultiplier(), GetParam().Multiplier);
    EXPECT_EQ(Stored("difficulty_group_id"), GetParam().Group);
    EXPECT_EQ(EventsNamed(fmt::format("segment_set_group_{}", GetParam().Group)).size(), 1u);

    // The configured groups are numbered 0 to 2, so a stored 3 falls back on the multiplier for no
    // group.
    Get<IStorageModel>().SaveInt("difficulty_group_id", 3);
    EXPECT_EQ(Difficulty().GetDifficultyMultiplier(), 9) << "a group that the configuration no longer lists";
}

// The group is the last one whose threshold is exceeded, or the first if none is. Exactly 200 does
// not exceed 200 and stays in group 0, 200.5 moves to group 1, and 50 lies below every threshold
// and still gets group 0.
INSTANTIATE_TEST_SUITE_P(Thresholds, DifficultyGroupsTest,
                         testing::Values(GroupCase{50, 0, 1}, GroupCase{200, 0, 1}, GroupCase{200.5f, 1, 2},
                                         GroupCase{350, 2, 3}));

} // namespace
} // namespace Corvantis::Tessary
