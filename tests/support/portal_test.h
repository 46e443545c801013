// The fixture of the portal's tests: a player on the main screen, and arches of the test's own making.
#pragma once

#include "models/portal/portal_arch.h"
#include "models/portal/portal_service.h"
#include "support/level_test.h"

#include <fmt/format.h>

#include <fstream>

namespace Corvantis::Tessary {

// A test calls `StandInLobby` first, then `BootIntoLobby`, because the stored values and the
// served config must be in place when the game starts. With the default config, `Arch(0)` is the
// statue and `Arch(1)` the pool.
class PortalTest : public LevelTest {
protected:
    static constexpr const char* Hammer = "Special_Hammer";
    static constexpr const char* HostPath = "PortalConfigs/1/Production/default";

    /// At level 3, past the portal's first tutorials.
    void StandInLobby(int hammers) {
        for (const char* passed : {"GDPR_ACCEPTED", "PortalItemCountCanOpen", "PortalLevelTutrial", "PortalArchClosed",
                                   "PortalLevelCompleted", "PortalArchCompleted"})
            Do(fmt::format("set {} 1", passed));
        Do("set LEVEL_KEY 3");
        Do("set LEVEL_SUM_KEY 3");
        // The stock is stored under the item's own id, the one that the config below names as the
        // price's resource.
        Do(fmt::format("set {} {}", Hammer, hammers));
    }

    /// The statue with two groups, priced 5 and 10, then 1; chests at one repair and at three. The pool follows it.
    static Json TwoArches() {
        // The rewards are listed against their `Queue` order, 3 before 1, so code that trusts the
        // order of the list shows itself. Repairing the whole statue costs 5 + 10 + 1 = 16
        // hammers.
        return Json::parse(R"({
            "PortalArchLevels": [
                {"Id": "Statue", "ArchId": "StatueCard", "ResourceId": "Special_Hammer",
                 "PortalGroups": [{"Id": "Heart", "PortalLevels": [{"Id": "Statue", "ResourcePrice": 5},
                                                                   {"Id": "Bench", "ResourcePrice": 10}]},
                                  {"Id": "Garden", "PortalLevels": [{"Id": "Lantern", "ResourcePrice": 1}]}],
                 "PortalRewards": [{"Id": "Last", "Queue": 3, "Rewards": [{"Id": "COINS_REWARD", "Value": 300}]},
                                   {"Id": "First", "Queue": 1, "Rewards": [{"Id": "COINS_REWARD", "Value": 10}]}]},
                {"Id": "Pool", "ArchId": "PoolCard", "ResourceId": "Special_Hammer",
                 "Condition": {"OpenedArch": {"ArchId": "Statue"}},
                 "PortalGroups": [{"Id": "Water", "PortalLevels": [{"Id": "Duck", "ResourcePrice": 2}]}]}],
            "PortalResourcesConfig": {"PortalResources": [{"Id": "Special_Hammer", "ItemId": "Special_Hammer"}]}})");
    }

    // The text is written as it stands, so a test may serve something that is not valid JSON. The
    // unnamed stream closes at the end of its statement, which completes the file before the host
    // is pointed at it. A second call overwrites the first file.
    void Serve(const std::string& text) {
        const std::filesystem::path file = _served.Path() / "served.json";
        std::ofstream(file) << text;
        Do(fmt::format("host {} {}", HostPath, file.string()));
    }

    void BootIntoLobby(const Json& config = TwoArches()) {
        Serve(config.dump());
        Ready();
    }

    IPortalService& Portal() { return Get<IPortalService>(); }
    PortalArchLevel& Arch(std::size_t index) { return *Portal().PortalArchLevels().at(index); }
    // Works on the first arch only, and an index past its items throws instead of answering false.
    bool Repair(std::size_t item) { return Arch(0).TryCompleteLevel(*Arch(0).Items().at(item)); }
    int Hammers() { return Do(fmt::format("get {}", Hammer))["value"]; }
    int Coins() { return Do("state")["coins"]; }

private:
    // Each test gets a folder of its own, so tests that run side by side do not overwrite each
    // other's config.
    TempFolder _served;
};

} // namespace Corvantis::Tessary
