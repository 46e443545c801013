// What "PausePopup" is opened with, and reports in its events.
#pragma once

#include "core/analytics/events/popup_events.h"
#include "plinthos/payload.h"

namespace Corvantis::Tessary {

struct PausePopupPayload : Plinthos::IPayload {
    PausePopupPayload(std::string placement, Tessary::OpenType openType)
        : Placement(std::move(placement)), OpenType(openType) {}

    /// The view that opened it.
    std::string Placement;
    Tessary::OpenType OpenType;
};

} // namespace Corvantis::Tessary
