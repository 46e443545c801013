// What the arch screen hands to "PortalNotEnoughPopup".
#pragma once

#include "plinthos/payload.h"

#include <string>

namespace Corvantis::Tessary {

struct PortalNotEnoughPayload : Plinthos::IPayload {
    PortalNotEnoughPayload(std::string archId, std::string resourceId, int price)
        : LevelId(std::move(archId)), ResourceId(std::move(resourceId)), NeedResource(price) {}

    std::string LevelId;
    std::string ResourceId;
    /// The whole price, not what is missing.
    int NeedResource;
};

} // namespace Corvantis::Tessary
