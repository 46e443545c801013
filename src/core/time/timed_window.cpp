// A window is open for as long as it has an end.
#include "core/time/timed_window.h"

#include "core/time/time_manager.h"

namespace Corvantis::Tessary {

TimedWindow::TimedWindow(IStorageModel& storage, ITimeManager& time, std::string key)
    : _time(time), _end(storage, time, std::move(key), [this] { _end.Set(std::nullopt); }) {
    End().Bind(this, [this](std::optional<Ticks> end) { _isOpen.SetValue(end.has_value()); });
}

void TimedWindow::Extend(float seconds) {
    const Ticks from = End().Value().value_or(_time.CurrentTimestampUtc().Value());
    _end.Set(from + SecondsToTicks(seconds));
}

} // namespace Corvantis::Tessary
