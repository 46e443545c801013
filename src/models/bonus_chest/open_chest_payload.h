// What a feature hands to "OpenChestPopup", the tap-to-open chest that they all share.
#pragma once

#include "core/config/reward.h"
#include "core/ui/chest_type.h"
#include "plinthos/payload.h"

#include <functional>

namespace Corvantis::Tessary {

struct OpenChestPayload : Plinthos::IPayload {
    OpenChestPayload(ChestType type, std::function<std::vector<Reward>()> opener, bool isWithoutFlyOut = false)
        : Type(type), Opener(std::move(opener)), IsWithoutProceduralAnimation(isWithoutFlyOut) {}

    ChestType Type;
    /// Grants the rewards and answers them. It is called at the first tap, and never if the popup goes before that.
    std::function<std::vector<Reward>()> Opener;
    bool IsWithoutProceduralAnimation;
};

} // namespace Corvantis::Tessary
