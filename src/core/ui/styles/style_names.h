// Style ids that views and templates share.
#pragma once

namespace Corvantis::Tessary {

namespace ClaimButtonStyleNames {
inline constexpr const char* Available = "available";
inline constexpr const char* AvailableByAd = "availableByAd";
inline constexpr const char* Locked = "locked";
} // namespace ClaimButtonStyleNames

} // namespace Corvantis::Tessary
