// Tuning of lives.
#pragma once

#include "core/config/config_section.h"

namespace Corvantis::Tessary {

struct LivesConfig {
    int MaxAmount = 0;
    int InitialAmount = 0;
    /// Seconds until one more life.
    float RestoreDuration = 0;

    void Keys(auto& key) {
        key("maxAmount", MaxAmount);
        key("initialAmount", InitialAmount);
        key("restoreDuration", RestoreDuration);
    }
};
using ILivesConfigModel = ConfigSection<LivesConfig>;

} // namespace Corvantis::Tessary
