// The disco ball's tuning, and where it comes from.
#pragma once

#include "helmsa/event.h"
#include "helmsa/promise.h"

namespace Corvantis::Tessary {

struct DiscoBallConfig {
    bool IsAvailable = false;
    int UnlockLevel = 0;
    /// What one triple adds to the meter, and what a second without one takes from it.
    float MergePercent = 0;
    float LosePercent = 0;
    /// Seconds.
    float Cooldown = 0;
    int TargetsCount = 0;

    void Keys(auto& key) {
        key("IsAvailable", IsAvailable);
        key("UnlockLevel", UnlockLevel);
        key("MergePercent", MergePercent);
        key("LosePercent", LosePercent);
        key("Cooldown", Cooldown);
        key("TargetsCount", TargetsCount);
    }
};

class IDiscoBallConfigSource {
public:
    virtual ~IDiscoBallConfigSource() = default;

    /// Switched off until loaded.
    virtual const DiscoBallConfig& Config() const = 0;
    Helmsa::Event<> Changed;

    /// Completes with the last download or else the built-in tuning in force. The asset host's replaces it once, as
    /// soon as the device is online.
    virtual Helmsa::Promise<> Load() = 0;
};

} // namespace Corvantis::Tessary
