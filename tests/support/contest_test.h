// The fixture of the boat race and the plane rush: a player on the main screen, with both open and the bots at rest.
#pragma once

#include "engine/assets/asset_store.h"
#include "engine/storage/data_folder.h"
#include "models/plane_rush/plane_rush_service.h"
#include "models/race/race_service.h"
#include "support/level_test.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {

class ContestTest : public LevelTest {
protected:
    static constexpr double Hour = 3600;
    /// Nothing else opens by itself here.
    static constexpr int OpenLevel = 1;

    /// Patches of the two sections, over what this fixture sets. They count from the next `Enter`.
    Json RaceTuning = Json::object();
    Json RushTuning = Json::object();

    /// Boots to the main screen and leaves alone whatever opens there.
    void Enter() {
        SetLevel({{"apple", 3}});
        Json config = Json::parse(R"({
            "miscsConfig": {"firstExitToMainScreenAfter": 0},
            "raceConfig": {"MinHours": 10, "MaxHours": 10, "TargetLevelCount": 3,
                "MovementChanceAfterWin": {"ZeroLevel": 100}, "MovementChanceByTime": {"ZeroLevel": 100}},
            "planeRushConfig": {"DurationHours": 10, "DelayHours": 5,
                "FirstLevelEnemyPercent": {"MinPercent": 10, "MaxPercent": 10},
                "WinStreaksMultipliers": [{"Value": 1}, {"Value": 2}, {"Value": 3}],
                "MovementChanceAfterWin": {"StreakMovementChances": [{"TicketsChanceConfigs": []}]},
                "MovementChanceByTime": {"TimeInMinutes": 30, "TicketsChanceConfigs": []}}})");
        config["raceConfig"]["OpenLevel"] = config["planeRushConfig"]["UnlockLevel"] = OpenLevel;
        config.merge_patch({{"raceConfig", RaceTuning}, {"planeRushConfig", RushTuning}});
        Do("patch Config/GlobalConfig " + config.dump());
        Boot();
        Until("MainScreen");
    }

    /// A section as it ships, for a patch that puts the fixture's tuning aside. Its open level stays the fixture's.
    Json Shipped(const std::string& section) {
        Json shipped = Json::parse(GetWorld().Get<Engine::AssetStore>().LoadText("Config/GlobalConfig")).at(section);
        shipped.erase("OpenLevel");
        shipped.erase("UnlockLevel");
        return shipped;
    }

    IRaceService& Race() { return Get<IRaceService>(); }
    IPlaneRushService& Rush() { return Get<IPlaneRushService>(); }

    Json Stored(std::string_view key) { return Do(fmt::format("get {}", key))["value"]; }
    Json File(const std::string& name) { return Json::parse(Get<Engine::DataFolder>().Read(name).value()); }

    static std::vector<int> Scores(const std::vector<ContestantPtr>& contestants) {
        std::vector<int> scores;
        for (const ContestantPtr& contestant : contestants)
            scores.push_back(contestant->Score());
        return scores;
    }

    /// The names of the analytics events with that prefix, each with its "type" if it has one, since the last time of
    /// asking.
    std::vector<std::string> TakeEvents(std::string_view prefix) {
        std::vector<std::string> names;
        const Json answer = Do("events");
        for (const Json& event : answer["events"])
            if (const std::string name = event["name"]; name.starts_with(prefix))
                names.push_back(event["params"].contains("type") ? name + " " + event["params"].value("type", "")
                                                                 : name);
        return names;
    }

    void TakeChest() {
        Tap("OpenChestPopup/open");
        Tap("OpenChestPopup/open");
        ASSERT_TRUE(RunUntil([this] { return !IsVisible("OpenChestPopup/open"); }));
    }
};

} // namespace Corvantis::Tessary
