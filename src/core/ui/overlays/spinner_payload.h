// What closes the "Spinner" overlay.
#pragma once

#include "helmsa/trigger.h"
#include "plinthos/payload.h"

namespace Corvantis::Tessary {

struct SpinnerPayload : Plinthos::IPayload {
    /// Fire it when the work is done. A spinner that does not exist yet misses it, and nothing times it out.
    Helmsa::RegularTrigger<> CloseTrigger;
};

} // namespace Corvantis::Tessary
