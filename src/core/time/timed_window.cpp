// A window is open for as long as it has an end.
#include "core/time/timed_window.h"

#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"

#include <algorithm>
#include <cmath>

namespace Corvantis::Tessary {
namespace {

/// The last moment of the year 9999, where dates end.
constexpr Ticks LastMoment = 3'155'378'975'999'999'999;

} // namespace

TimedWindow::TimedWindow(IStorageModel& storage, ITimeManager& time, std::string key, std::string noneText)
    : _storage(storage), _time(time), _lengthKey(key + "_LENGTH"),
      _end(storage, time, std::move(key), [this] { Close(); }, std::move(noneText)) {
    End().Bind(this, [this](std::optional<Ticks> end) { _isOpen.SetValue(end.has_value()); });
}

void TimedWindow::Load() {
    _end.Load();
    const std::optional<Ticks> end = End().Value();
    const std::optional<Ticks> length =
        _storage.HasKey(_lengthKey) ? _storage.LoadInt64Nullable(_lengthKey) : std::nullopt;
    const Ticks now = _time.CurrentTimestampUtc().Value();
    if (end && length && *end - now > *length)
        _end.Set(now + *length);
    KeepWhatIsLeft();
}

void TimedWindow::Extend(float seconds) {
    if (std::isnan(seconds))
        return;
    const Ticks from = End().Value().value_or(_time.CurrentTimestampUtc().Value());
    // Compared as floats: a span past what ticks count has no conversion.
    const float ahead = static_cast<float>(std::max<Ticks>(LastMoment - from, 0)) / TicksPerSecond;
    const float behind = static_cast<float>(std::max<Ticks>(from, 0)) / TicksPerSecond;
    if (seconds >= ahead)
        _end.Set(std::max(from, LastMoment));
    else if (seconds <= -behind)
        _end.Set(std::min<Ticks>(from, 0));
    else
        _end.Set(from + SecondsToTicks(seconds));
    KeepWhatIsLeft();
}

void TimedWindow::Close() {
    _end.Set(std::nullopt);
    _storage.DeleteSave(_lengthKey);
}

// Once a minute, so that a kill gives back no more than that.
void TimedWindow::KeepWhatIsLeft() {
    _ticking.End();
    const std::optional<Ticks> end = End().Value();
    if (!end)
        return;
    const Ticks now = _time.CurrentTimestampUtc().Value();
    _storage.SaveInt64(_lengthKey, std::max<Ticks>(*end - now, 0));
    _time.AddCallback(now + TicksPerMinute, _ticking, [this] { KeepWhatIsLeft(); });
}

} // namespace Corvantis::Tessary
