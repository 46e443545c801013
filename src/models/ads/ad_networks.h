// The networks that revenue events name.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace Corvantis::Tessary {

/// Who pays for an ad: always the mediation service.
namespace MonetizationNetwork {
inline constexpr const char* Lanternfly = "Lanternfly";
} // namespace MonetizationNetwork

/// Who served it.
namespace MediationNetwork {

inline constexpr const char* Unknown = "Unknown";
inline constexpr const char* Lanternfly = "Lanternfly";
inline constexpr const char* LanternflyExchange = "LanternflyExchange";
inline constexpr const char* Brightmoth = "Brightmoth";
inline constexpr const char* Quillpost = "Quillpost";

/// The service spells a network's name in several ways.
inline std::string FromMediationSdkName(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    const auto has = [&name](const char* keyword) { return name.find(keyword) != std::string::npos; };
    if (has("brightmoth"))
        return Brightmoth;
    if (has("lanternfly"))
        return has("exchange") ? LanternflyExchange : Lanternfly;
    return has("quillpost") ? Quillpost : Unknown;
}

} // namespace MediationNetwork
} // namespace Corvantis::Tessary
