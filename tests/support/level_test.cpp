/*
 * Builds a level through the driver's text commands, boots the game into it, and then taps items
 * and reads back what happened. Stored values and patches go in before the boot, so `Play` writes
 * the level first, waits for it to start and only then lets time pass.
 */
#include "support/level_test.h"

#include "drive/level/level_bot.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

constexpr double SecondsToRest = 1;

Json Entries(const std::vector<ItemCount>& items) {
    Json entries = Json::array();
    for (const auto& [id, count] : items)
        entries.push_back({{"id", id}, {"count", count}});
    return entries;
}

} // namespace

void LevelTest::StandAt(int levelNumber) {
    Do("set GDPR_ACCEPTED 1");
    Do(fmt::format("set LEVEL_KEY {}", levelNumber));
    Do(fmt::format("set LEVEL_SUM_KEY {}", levelNumber));
    // The high threshold sends start-up into the level. `StoreTest` patches the same field to 0
    // after this call to reach the main screen instead.
    Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 9999}})");
}

void LevelTest::SetLevel(const std::vector<ItemCount>& goal, const std::vector<ItemCount>& field, float time) {
    StandAt(QuietLevel);
    const Json level{{"time", time}, {"goal", Entries(goal)}, {"field", Entries(field)}};
    for (const char* variant : {"easy", "normal"})
        Do(fmt::format("patch Levels/levels_base/{}/level{} {}", variant, QuietLevel, level.dump()));
}

void LevelTest::BootIntoPlay() {
    Boot();
    // Throwing ends the test here; a failed check alone would let it go on tapping in a level that
    // is not running.
    if (!RunUntil([this] { return IsPlaying(GetDriver()); }))
        throw DriverError("the level did not start");
}

void LevelTest::Play(const std::vector<ItemCount>& goal, const std::vector<ItemCount>& field, float time) {
    SetLevel(goal, field, time);
    BootIntoPlay();
    Run(SecondsToRest);
}

void LevelTest::Take(std::initializer_list<std::string_view> ids) {
    for (const std::string_view id : ids)
        PickItem(GetDriver(), id);
}

std::vector<std::string> LevelTest::Stashed() {
    return Do("state")["stash"];
}

int LevelTest::CountSound(std::string_view name) {
    return static_cast<int>(std::ranges::count(GetDriver().TakeSounds(), name));
}

std::string LevelTest::LastParam(std::string_view eventName, std::string_view key) {
    const std::vector<AnalyticsEvent> events = EventsNamed(eventName);
    // The two markers let a failed comparison tell a missing event from an event without the
    // parameter.
    if (events.empty())
        return "(never fired)";
    const auto& params = events.back().Params();
    const auto param = std::ranges::find(params, key, &AnalyticsParam::Key);
    return param == params.end() ? "(absent)" : AnalyticsValueToText(param->Value);
}

} // namespace Corvantis::Tessary
