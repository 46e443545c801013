// Turns a rota of events into the events file of the day, so that the host's schedule never goes stale.
#pragma once

#include "engine/scene/clock.h"

#include <string>
#include <string_view>

namespace Corvantis::Tessary {

/// Lists the event that runs now and the next ones. Each has the id of its entry in the rota plus its first day, so
/// the same event has the same id whenever it is asked for. docs/content.md gives the form of a rota; one that does
/// not keep to it throws.
std::string RollSchedule(std::string_view rota, Engine::Clock::TimePoint now);

} // namespace Corvantis::Tessary
