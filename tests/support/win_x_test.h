// The fixture of tests that run WinX on a schedule of their own making.
#pragma once

#include "engine/storage/data_folder.h"
#include "models/win_x/win_x.h"
#include "models/win_x/win_x_service.h"
#include "platform/host/host.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {

// `Event` makes one entry, `Schedule` wraps the entries as the served text, and `BootWith` serves
// that text and starts the game. The remaining helpers read the running event and its saved state.
class WinXTest : public LevelTest {
protected:
    static constexpr const char* EventsPath = "WinXEvent/v2/Production/Configs/WinXEvents.json";
    static constexpr double Hour = 3600;

    /// Fifteen steps with checkpoints at 5, 10 and 15, and the hours counted from the test's start.
    Json Event(const std::string& id, int fromHour = -1, int toHour = 1, const Json& patch = Json::object()) const {
        // The outer braces of `RewardConfigs` make a list, here of a single coin reward.
        const auto chest = [](int level, int coins) {
            return Json{{"ChestType", "Wood"},
                        {"Level", level},
                        {"RewardConfigs", {{{"Id", "COINS_REWARD"}, {"Value", coins}}}}};
        };
        const std::string picture = "WinXEvent/Pictures/Meadow/";
        Json model{{"BackgroundBucketPath", picture + "background.png"},
                   {"ForegroundBucketPath", picture + "foreground.png"},
                   {"IndicatorIconBucketPath", picture + "indicator.png"},
                   {"InfoPopupIconBucketPath", picture + "announcement.png"},
                   {"RewardModels", {chest(2, 10), chest(14, 100), chest(15, 1000)}},
                   {"CheckPoints", {5, 10, 15}},
                   {"MaxLevels", 15}};
        // A merge patch replaces arrays whole and removes a field given as null: `{"CheckPoints":
        // [3]}` leaves one checkpoint, and `{"MaxLevels": null}` leaves no `MaxLevels` at all.
        model.merge_patch(patch);
        return {{"Id", id}, {"TimeFrom", HourText(fromHour)}, {"TimeTo", HourText(toHour)}, {"WinXModel", model}};
    }

    static std::string Schedule(const std::vector<Json>& events, int unlockLevel = QuietLevel) {
        return Json{{"UnlockLevel", unlockLevel}, {"MetaEventModels", events}}.dump();
    }

    /// Starts the game at the quiet level, and leaves it time to fetch everything.
    void BootWith(const std::string& schedule) {
        Do("set GDPR_ACCEPTED 1");
        Do("set LEVEL_KEY 1");
        Do("set LEVEL_SUM_KEY 1");
        // Unlike `StandAt`, this sets the threshold to 0, so start-up stops at the main screen
        // that is awaited below.
        Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
        // The override has to precede `Boot`, or the game could ask for the schedule before the
        // answer is there.
        Get<Host>().Override(EventsPath, Engine::HttpResponse::Answer(200, schedule));
        Boot();
        Until("MainScreen");
        Run(1);
    }

    std::shared_ptr<WinX> Running() { return Get<IWinXService>().MetaEvent(); }
    std::string RunningId() { return Running() ? Running()->Id() : "(none)"; }
    Engine::DataFolder& Data() { return Get<Engine::DataFolder>(); }
    // A state file that does not exist reads as an empty object, so the result is null and not an
    // exception.
    Json SavedEntries() { return Json::parse(Data().Read("WinXState.json").value_or("{}"))["WinXStateModels"]; }

private:
    std::string HourText(int hour) const {
        // Fractions of a second are dropped before the hours are added. The default hours, -1 and
        // 1, give a window of two hours with the test's start in its middle.
        const auto unixSeconds = std::chrono::floor<std::chrono::seconds>(_start).time_since_epoch().count();
        return ToLocalTime({UnixEpochTicks + unixSeconds * TicksPerSecond + hour * TicksPerHour}).ToString();
    }

    // Taken once, when the fixture is made, so events built after the clock has moved on still
    // count their hours from the same moment.
    Engine::Clock::TimePoint _start = Options.Now;
};

} // namespace Corvantis::Tessary
