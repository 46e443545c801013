// How values are encoded, and when a key comes to exist.
#include "core/storage/storage_model.h"
#include "models/boosts/boosts.h"
#include "support/game_test.h"

namespace Corvantis::Tessary {
namespace {

using StorageTest = GameTest;

TEST_F(StorageTest, PlainLoadsStoreTheirDefaultAndNullableOnesDoNot) {
    auto& storage = Get<IStorageModel>();
    // The first load writes its default, so the second returns the stored true and ignores its own
    // default of false.
    EXPECT_TRUE(storage.LoadBool("flag", true));
    EXPECT_TRUE(storage.LoadBool("flag", false));
    // A key has no fixed type: the integer 2 can be read back as a bool, and it reads as false
    // because it is not 1.
    storage.SaveInt("flag", 2);
    EXPECT_EQ(storage.LoadBoolNullable("flag"), false);
    // Saving no value removes the key, and the nullable load that follows must not bring it back
    // as a plain load would.
    storage.SaveBoolNullable("flag", std::nullopt);
    EXPECT_EQ(storage.LoadIntNullable("flag"), std::nullopt);
    EXPECT_FALSE(storage.HasKey("flag"));
}

TEST_F(StorageTest, ACountBelowNoneInADamagedSaveIsReadAsNone) {
    // The values are set before Ready, so the game starts up on the damaged save.
    for (const char* key : {"LIVES_AMOUNT", "COINS_AMOUNT", "STARS_COUNT", "Fan_BOOST_COUNT"})
        Do(fmt::format("set {} -7", key));
    Do("set LEVEL_SUM_KEY 2");
    Ready();
    const Json state = Do("state");
    for (const char* count : {"lives", "coins", "stars"})
        EXPECT_EQ(state[count], 0) << count;
    EXPECT_EQ(Get<IBoostsModel>().BoostsCount(BoostType::Fan).Value(), 0);
}

TEST_F(StorageTest, CountsStopAtTheLargestInsteadOfWrapping) {
    constexpr int Largest = std::numeric_limits<int>::max();
    Do("set LEVEL_KEY 40");
    for (const char* key : {"LEVEL_SUM_KEY", "COINS_AMOUNT", "STARS_COUNT"})
        Do(fmt::format("set {} {}", key, Largest));
    // This is 2 to the power of 40, whose low 32 bits are all zero. Cutting it down to an int
    // would give 0, so the check for the largest value shows that it is clamped instead.
    Do(fmt::format("set Fan_BOOST_COUNT {}", std::int64_t{1} << 40));
    Ready();
    EXPECT_EQ(Get<IBoostsModel>().BoostsCount(BoostType::Fan).Value(), Largest);
    Do("start");
    EXPECT_EQ(Do("play win")["result"], "won");
    Until("WinPopup");
    for (const char* key : {"COINS_AMOUNT", "STARS_COUNT"})
        EXPECT_EQ(Do(fmt::format("get {}", key))["value"], Largest) << key;
    // The level sum has a lower ceiling than the other counts: a stored 2147483647 becomes
    // 1073741823.
    EXPECT_EQ(Do("get LEVEL_SUM_KEY")["value"], Largest / 2) << "with room for the steps that features add to it";
    const Json state = Do("state");
    EXPECT_EQ(state["coins"], Largest);
    EXPECT_EQ(state["stars"], Largest);
}

TEST_F(StorageTest, LongIntegersAreTextsAndSurviveGarbage) {
    EXPECT_EQ(Get<IStorageModel>().LoadInt64("time", 3), 3);
    EXPECT_EQ(Do("get time")["value"], "");
    // A double cannot hold this number exactly: at this size neighbouring doubles are 128 apart,
    // so the final 1 would be lost on the way through one.
    Get<IStorageModel>().SaveInt64("time", -638'000'000'000'000'001);
    Run(0.1);
    Kill();

    auto& storage = Get<IStorageModel>();
    EXPECT_EQ(storage.LoadInt64Nullable("time"), -638'000'000'000'000'001);
    // Text that is not a number is logged and treated as absent: the nullable load gives nothing
    // and the plain one its default.
    storage.SaveString("time", "12 o'clock");
    EXPECT_EQ(storage.LoadInt64Nullable("time"), std::nullopt);
    EXPECT_EQ(storage.LoadInt64("time", 3), 3);
    ExpectLog("not a number");
}

} // namespace

} // namespace Corvantis::Tessary
