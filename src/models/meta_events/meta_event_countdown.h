// The countdown of a running event to its end.
#pragma once

#include "core/time/date_time.h"
#include "helmsa/mutable.h"

#include <optional>

namespace Corvantis::Tessary {

/// Moves the time left towards `end`. Once a frame has shown none left, it is emptied, and this is true in that frame
/// and in every one after it.
inline bool CountDownToEnd(Helmsa::Mutable<std::optional<Ticks>>& timeLeft, DateTime end, DateTime now) {
    if (timeLeft.Value() > 0) {
        timeLeft.SetValue(end - now);
        return false;
    }
    timeLeft.SetValue(std::nullopt);
    return true;
}

} // namespace Corvantis::Tessary
