// The room that the banner takes, which the level keeps clear.
#pragma once

#include <algorithm>

namespace Corvantis::Tessary::AdConstants {

/// The share of a screen of that many pixels that the banner covers.
inline float AdBannerRelativeHeight(float screenHeight) {
    constexpr float LeastPixels = 100;
    constexpr float LeastShare = 0.06f;
    return std::max(LeastPixels / screenHeight, LeastShare);
}

} // namespace Corvantis::Tessary::AdConstants
