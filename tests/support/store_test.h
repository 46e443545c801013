// The fixture of tests that watch ads or spend money.
#pragma once

#include "models/purchase/purchase.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {

class StoreTest : public LevelTest {
protected:
    void PatchConfig(const std::string& json) { Do("patch Config/GlobalConfig " + json); }

    /// Boots to the main screen of a player who has nothing else waiting there.
    void BootIntoLobby() {
        StandAt(QuietLevel);
        PatchConfig(R"({"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
        Ready();
    }

    /// A level that is lost by time after a second, and shows its lose offer a second later.
    void PlayShortLevel() { Play({{"apple", 3}}, {}, 1); }

    bool PurchasesAreOn() { return Get<IPurchaseModel>().Enabled().Value(); }
    Json Stored(const std::string& key) { return Do("get " + key)["value"]; }
    int Coins() { return Do("state")["coins"]; }
    std::size_t CountEvents(std::string_view name) { return EventsNamed(name).size(); }
};

} // namespace Corvantis::Tessary
