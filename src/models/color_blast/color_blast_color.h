// The colours of the cells, and the names that their hammers go by.
#pragma once

#include "helmsa/enum_names.h"

#include <string>

namespace Corvantis::Tessary {

/// Files hold the numbers or the names. The names are also style ids.
enum class ColorBlastColorType { Pink, Skin, Brown, Purple, Blue, LightBlue, Red, Orange, Green, Yellow };

/// The key under which the player's hammers of that colour are stored.
inline std::string HammerResourceId(ColorBlastColorType color) {
    return std::string(Helmsa::NameOf(color)) + "Hammer";
}

/// The hammer as an item of the field.
inline std::string HammerItemId(ColorBlastColorType color) {
    return "ColoredHammer_" + std::string(Helmsa::NameOf(color));
}

} // namespace Corvantis::Tessary
