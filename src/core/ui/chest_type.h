// The looks of the chest that every feature pays through.
#pragma once

namespace Corvantis::Tessary {

enum class ChestType { Level, Star, Challenge, Portal, DailyBonus, Purple, Red, Blue, Wood, Wood2 };

} // namespace Corvantis::Tessary
