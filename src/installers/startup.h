// Brings every service up, in the one order that works, and opens the first screen.
#pragma once

#include "helmsa/promise.h"

namespace Plinthos {
class Container;
}

namespace Corvantis::Tessary {

/// Runs once. A step that fails ends the sequence there, with the loading screen still up.
Helmsa::Promise<> Startup(Plinthos::Container& services);

} // namespace Corvantis::Tessary
