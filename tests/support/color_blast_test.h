// The fixture of tests that run Color Blast on a schedule of their own making.
#pragma once

#include "engine/storage/data_folder.h"
#include "models/color_blast/color_blast.h"
#include "models/color_blast/color_blast_resources.h"
#include "models/color_blast/color_blast_service.h"
#include "platform/host/host.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {

class ColorBlastTest : public LevelTest {
protected:
    using enum ColorBlastColorType;
    static constexpr double Day = 24 * 3600;

    /// Six cells, with 10 coins at the third and 100 at the last. Every level carries three pink and two blue hammers.
    /// It runs through the day on which tests begin, in any time zone.
    static Json Event(const std::string& id = "first", const char* patch = "{}") {
        Json event = Json::parse(R"({
            "TimeFrom": "2027-01-03T00:00:00", "TimeTo": "2027-01-06T00:00:00", "ColorBlastModel": {
            "PictureBucketPath": "ColorBlast/Pictures/whale.png",
            "Grid": [["Pink", "Pink", "Blue"], [4, "Red", 0]],
            "Resources": [{"Color": "Pink", "ResourcesChances": [{"Count": 3, "Chance": 1}]},
                          {"Color": "Blue", "ResourcesChances": [{"Count": 1, "Chance": 0}, {"Count": 2, "Chance": 1}]},
                          {"Color": "Red", "ResourcesChances": [{"Count": 0, "Chance": 1}, {"Count": 5, "Chance": 1}]}],
            "Rewards": [{"Level": 3, "RewardConfigs": [{"Id": "COINS_REWARD", "Value": 10}]},
                        {"Level": 6, "RewardConfigs": [{"Id": "COINS_REWARD", "Value": 100}]}]}})");
        event["Id"] = id;
        event.merge_patch(Json::parse(patch));
        return event;
    }

    static Json NextEvent() {
        return Event("second", R"({"TimeFrom": "2027-01-07T00:00:00", "TimeTo": "2027-01-12T00:00:00"})");
    }

    /// Starts the game on the main screen, and leaves it time to fetch everything.
    void BootWith(const std::vector<Json>& events = {Event()}) {
        StandAt(QuietLevel);
        Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
        const Json schedule{{"UnlockLevel", QuietLevel}, {"MetaEventModels", events}};
        Get<Host>().Override("ColorBlast/v1/Production/Configs/ColorBlastEvents.json",
                             Engine::HttpResponse::Answer(200, schedule.dump()));
        Boot();
        Until("MainScreen");
        Run(1);
    }

    std::shared_ptr<ColorBlast> Running() { return Get<IColorBlastService>().MetaEvent(); }
    void Give(ColorBlastColorType color, int count) { Get<IColorBlastResourceModel>().TryAdd(color, count); }
    Json Stored(const std::string& key) { return Do("get " + key)["value"]; }
    Engine::DataFolder& Data() { return Get<Engine::DataFolder>(); }
    Json SavedEntries() {
        return Json::parse(Data().Read("ColorBlastState.json").value_or("{}"))["ColorBlastStateModels"];
    }
};

} // namespace Corvantis::Tessary
