// The chest that a final place in a ranked event earns.
#pragma once

#include "core/ui/chest_type.h"

namespace Corvantis::Tessary::EventChestIdByPlace {

constexpr ChestType GetChestType(int place) {
    constexpr int LastPlaceOfGoodWood = 20;
    if (place <= 1)
        return ChestType::Purple;
    if (place <= 3)
        return place == 2 ? ChestType::Red : ChestType::Blue;
    return place <= LastPlaceOfGoodWood ? ChestType::Wood : ChestType::Wood2;
}

} // namespace Corvantis::Tessary::EventChestIdByPlace
