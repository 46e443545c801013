// The fixture of the weekly, gem and coins challenges.
#pragma once

#include "core/storage/storage_model.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {

/// The clock starts on Monday, 1 January 2024, at six in the morning.
class ChallengeTest : public LevelTest {
protected:
    static constexpr double Hour = 3600;
    static constexpr double Day = 24 * Hour;

    ChallengeTest() { Options.Now = std::chrono::sys_days{std::chrono::year{2024} / 1 / 1} + std::chrono::hours{6}; }

    /// On a level so early that nothing else asks for the player's attention.
    void StandInLobby() {
        StandAt(QuietLevel);
        Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
    }

    int Stored(std::string_view key) { return Get<IStorageModel>().LoadInt(key, -99); }
};

} // namespace Corvantis::Tessary
