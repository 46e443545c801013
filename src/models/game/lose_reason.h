// Why a level was lost.
#pragma once

namespace Corvantis::Tessary {

enum class LoseReason { TimesUp, StashFull };

} // namespace Corvantis::Tessary
