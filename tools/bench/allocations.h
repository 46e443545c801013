// Counts this thread's heap allocations.
#pragma once

#include <cstddef>

namespace Corvantis::Tessary {

std::size_t AllocationsSoFar();

} // namespace Corvantis::Tessary
