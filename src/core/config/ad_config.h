// When advertisements may show.
#pragma once

#include "core/config/config_section.h"

namespace Corvantis::Tessary {

struct AdConfig {
    int InterstitialMinLevel = 0;
    int BannerMinLevel = 0;
    /// Seconds that must pass between two interstitials.
    float InterstitialDelay = 0;
    // Three independent switches, one for each occasion; all are off by default.
    bool InterstitialAfterLose = false;
    bool InterstitialAfterExit = false;
    bool InterstitialBeforeStart = false;

    // These keys start with a capital, unlike `unlockLevel` and its kind in the bonus section. The
    // strings are the file's format, so a field can be renamed freely while its string stays.
    void Keys(auto& key) {
        key("InterstitialMinLevel", InterstitialMinLevel);
        key("BannerMinLevel", BannerMinLevel);
        key("InterstitialDelay", InterstitialDelay);
        key("InterstitialAfterLose", InterstitialAfterLose);
        key("InterstitialAfterExit", InterstitialAfterExit);
        key("InterstitialBeforeStart", InterstitialBeforeStart);
    }
};
using IAdConfigModel = ConfigSection<AdConfig>;

} // namespace Corvantis::Tessary
