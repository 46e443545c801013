// What "GameBackgroundsPopup" is created with. Its opener makes it a sub-view, in the popup layer's container.
#pragma once

#include "plinthos/payload.h"

#include <string>

namespace Corvantis::Tessary {

struct GameBackgroundsPayload : Plinthos::IPayload {
    GameBackgroundsPayload(std::string itemId, std::string placement)
        : ItemId(std::move(itemId)), Placement(std::move(placement)) {}

    /// The background to start on; empty when the player asked for more.
    std::string ItemId;
    std::string Placement;
};

} // namespace Corvantis::Tessary
