// What the remote configuration may change in a contest.
#pragma once

#include <optional>

namespace Corvantis::Tessary {

/// Replaces the shipped values only when both chances are present.
template <class TChanceAfterWin, class TChanceByTime>
struct ContestRemoteConfig {
    int UnlockLevel = 0;
    std::optional<TChanceAfterWin> MovementChanceAfterWin;
    std::optional<TChanceByTime> MovementChanceByTime;

    bool HasBothChances() const { return MovementChanceAfterWin && MovementChanceByTime; }

    void Keys(auto& key) {
        key("UnlockLevel", UnlockLevel);
        key("MovementChanceAfterWin", MovementChanceAfterWin);
        key("MovementChanceByTime", MovementChanceByTime);
    }
};

} // namespace Corvantis::Tessary
