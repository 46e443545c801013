// Which events each analytics provider receives.
#pragma once

#include <string_view>

namespace Corvantis::Tessary {

/// Names match exactly, so of the numbered events only the listed milestones pass.
namespace EventFilters {

bool IsCloudEvent(std::string_view name);

/// For both attribution providers.
bool IsAttributionEvent(std::string_view name);
bool IsSocialEvent(std::string_view name);

} // namespace EventFilters

} // namespace Corvantis::Tessary
