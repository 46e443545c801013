// A span shows its two largest units.
#include "kestrow/timer_labels.h"

#include "engine/scene/world.h"

#include <fmt/format.h>

#include <chrono>

namespace Corvantis::Shared::Kestrow {
namespace {

using namespace std::chrono;
using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// The span without what is too small to show.
Ticks Truncate(Ticks span) {
    // Each range is cut to the smaller unit that it shows, so spans that read the same become
    // equal, which `Show` relies on: 1 day 3 h 59 min becomes 1 day 3 h.
    if (span >= days{1})
        return floor<hours>(span);
    if (span >= hours{1})
        return floor<minutes>(span);
    // Raised to zero before the cut, since `floor` would take -0.5 s down to -1 s.
    return floor<seconds>(std::max(span, Ticks::zero()));
}

Ticks DeviceTime(const Engine::Clock& clock) {
    // The year 1 lies before the Unix epoch, so its distance is negative and the minus turns it
    // into the amount to add.
    constexpr Ticks BeforeUnixEpoch = -sys_days{year{1} / January / 1}.time_since_epoch();
    return BeforeUnixEpoch + floor<Ticks>(clock.UtcNow().time_since_epoch());
}

} // namespace

SpanText TimeFormat(std::int64_t ticks) {
    const Ticks span = Truncate(Ticks{ticks});
    const auto text = [](const char* key, auto larger, auto smaller) {
        return SpanText{key, {fmt::to_string(larger), fmt::to_string(smaller)}};
    };
    // `%` and `/` run from left to right: 27 h gives 27 / 24 = 1 day, and the remaining 3 h / 1 h
    // = 3.
    if (span >= days{1})
        return text("TIME_DAYS_HOURS", span / days{1}, span % days{1} / hours{1});
    if (span >= hours{1})
        return text("TIME_HOURS_MINUTES", span / hours{1}, span % hours{1} / minutes{1});
    return text("TIME_MINUTES_SECONDS", span / minutes{1}, span % minutes{1} / seconds{1});
}

void TimeLabel::Show(std::int64_t ticks) {
    const std::int64_t shown = Truncate(Ticks{ticks}).count();
    // `_shown` starts empty, which equals no number, so the first call always writes the text.
    if (std::exchange(_shown, shown) != shown) {
        SpanText text = TimeFormat(shown);
        _text->SetKey(std::move(text.Key), std::move(text.Arguments));
    }
}

void ReactiveTimerLabel::Init(const Helmsa::IBindable<std::optional<std::int64_t>>& timer) {
    // Ends the earlier binding, so that the label follows one timer at a time.
    Deinit();
    timer.Bind(_binding, [this](std::optional<std::int64_t> left) {
        if (left)
            Show(*left);
    });
}

void TimerLabel::SetTimer(float timeInSec) {
    SetTimerTimestamp((DeviceTime(GetWorld().GetClock()) + round<Ticks>(duration<double>{timeInSec})).count());
}

void TimerLabel::OnStart() {
    const Engine::Clock& clock = GetWorld().GetClock();
    // The moment at which `Elapsed` was zero. `OnUpdate` adds the elapsed time back to get the
    // present, so a device clock changed later does not move the countdown.
    _appStartTimeStamp = (DeviceTime(clock) - floor<Ticks>(clock.Elapsed())).count();
    WantUpdate();
}

void TimerLabel::OnUpdate(float) {
    // Below zero once the moment has passed, which `Truncate` shows as zero.
    Show(_timestamp - _appStartTimeStamp - floor<Ticks>(GetWorld().GetClock().Elapsed()).count());
}

} // namespace Corvantis::Shared::Kestrow
