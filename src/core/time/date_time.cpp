// The calendar, the time zone and date texts.
#include "core/time/date_time.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <optional>

namespace Corvantis::Tessary {
namespace {

// Converts between tick counts, calendar dates, ISO 8601 texts and the device's time zone. A text
// is read by `TimeParser`, which eats it from the front and yields a clock value with an optional
// offset; the two `As...` functions differ in what they then make of that offset. Zone conversions
// rest on `OffsetAt`, which asks the C library for the offset at one UTC moment. The night check
// builds on these, working on local time throughout.
constexpr Ticks UnixEpochDay = UnixEpochTicks / TicksPerDay;

std::chrono::year_month_day CalendarDate(int year, int month, int day) {
    return std::chrono::year(year) / month / day;
}

// The result is local minus UTC: two hours ahead gives 72'000'000'000. `localtime_r` need not read
// the zone setting itself, so `tzset` goes first.
Ticks OffsetAt(DateTime utc) {
    const std::time_t seconds = (utc.Timestamp - UnixEpochTicks) / TicksPerSecond;
    std::tm local{};
    tzset();
    localtime_r(&seconds, &local);
    return local.tm_gmtoff * TicksPerSecond;
}

struct ParsedTime {
    DateTime Clock;
    // Local minus UTC, as in `OffsetAt`. Empty for "Z" as well as for no zone at all, so callers
    // cannot tell these two apart.
    std::optional<Ticks> Offset;
};

class TimeParser {
public:
    explicit TimeParser(std::string_view text) : _text(text), _rest(text) {}

    ParsedTime Parse() {
        ParsedTime time{.Clock = Date()};
        // A separator commits the text to a time: "2027-01-04T" fails, because hours must follow.
        if (Skip('T') || Skip(' '))
            time.Clock = time.Clock + TimeOfDay();
        if (Skip('+'))
            time.Offset = HoursAndMinutes();
        else if (Skip('-'))
            time.Offset = -HoursAndMinutes();
        else
            Skip('Z');
        // Whatever is left over makes the whole text invalid, as in "2027-01-04Zx".
        Require(_rest.empty());
        return time;
    }

private:
    DateTime Date() {
        const int year = Number(4, 9999);
        Require(Skip('-'));
        const int month = Number(2, 12);
        Require(Skip('-'));
        const int day = Number(2, 31);
        // The calendar check refuses 30 February and day 00 but accepts a year 0, which lies
        // before the first tick and is refused separately.
        Require(year > 0 && CalendarDate(year, month, day).ok());
        return DateTime::FromDate(year, month, day);
    }

    Ticks HoursAndMinutes() {
        const int hours = Number(2, 23);
        Require(Skip(':'));
        return hours * TicksPerHour + Number(2, 59) * TicksPerMinute;
    }

    Ticks TimeOfDay() {
        Ticks time = HoursAndMinutes();
        if (Skip(':'))
            time += Number(2, 59) * TicksPerSecond;
        if (Skip('.')) {
            // Each digit is worth a tenth of the one before: ".25" adds 2'000'000 and 500'000
            // ticks. After seven digits `place` is 0, so further digits are consumed but add
            // nothing.
            for (Ticks place = TicksPerSecond / 10; IsAtDigit(); place /= 10)
                time += Number(1, 9) * place;
        }
        return time;
    }

    // Takes exactly `digits` digits, so "7" is no month but "07" is.
    int Number(int digits, int max) {
        int value = 0;
        for (; digits > 0; --digits, _rest.remove_prefix(1)) {
            Require(IsAtDigit());
            value = value * 10 + (_rest.front() - '0');
        }
        Require(value <= max);
        return value;
    }

    bool IsAtDigit() const { return !_rest.empty() && _rest.front() >= '0' && _rest.front() <= '9'; }

    // Moves on only when the character matches, so it serves both as a test for optional parts
    // and, inside `Require`, as a demand.
    bool Skip(char expected) {
        const bool found = _rest.starts_with(expected);
        _rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    void Require(bool condition) const {
        if (!condition)
            throw std::invalid_argument(fmt::format("\"{}\" is not an ISO 8601 date and time.", _text));
    }

    std::string_view _text;
    std::string_view _rest;
};

} // namespace

DateTime DateTime::FromDate(int year, int month, int day) {
    // `sys_days` counts from 1970-01-01, so 1970-01-02 comes out one day after `UnixEpochTicks`.
    // The date is not checked here; the parser does that before it calls.
    const std::chrono::sys_days date = CalendarDate(year, month, day);
    return {UnixEpochTicks + date.time_since_epoch().count() * TicksPerDay};
}

std::string DateTime::ToString() const {
    const std::chrono::year_month_day date(
        std::chrono::sys_days(std::chrono::days(Timestamp / TicksPerDay - UnixEpochDay)));
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                                   static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), Hour(),
                                   Timestamp / TicksPerMinute % 60, Timestamp / TicksPerSecond % 60);
    // One tick is the seventh decimal of a second, hence the padding: 5'000'000 ticks print as
    // ".5000000", which the parser reads back to the same value.
    if (const Ticks fraction = Timestamp % TicksPerSecond)
        text += fmt::format(".{:07}", fraction);
    return text;
}

DateTime ToLocalTime(DateTime utc) {
    return utc + OffsetAt(utc);
}

// Say the zone goes from +1 to +2 at 01:00 UTC. For 01:30 local, the inner look reads 01:30 as UTC
// and finds +2, which gives 23:30 the day before; there the offset is +1, so the result is 00:30
// UTC.
DateTime ToUniversalTime(DateTime local) {
    // The first guess can lie on the wrong side of a daylight-saving change; the second look settles it.
    return local - OffsetAt(local - OffsetAt(local));
}

DateTime AsLocalDateTime(std::string_view timeText) {
    const ParsedTime time = TimeParser(timeText).Parse();
    // Subtracting the offset gives UTC first: "12:00+02:00" is 10:00 UTC, which then moves to the
    // device's zone.
    return time.Offset ? ToLocalTime(time.Clock - *time.Offset) : time.Clock;
}

DateTime AsUtcDateTime(std::string_view timeText) {
    const ParsedTime time = TimeParser(timeText).Parse();
    return time.Clock - time.Offset.value_or(0);
}

// The two halves are joined by "or" because the night spans midnight: from 22 to 8, both 23 and 3
// are night and 12 is not. The start hour must therefore not lie before the end hour.
bool IsNight(DateTime localTime, int startHour, int endHour) {
    return localTime.Hour() >= startHour || localTime.Hour() < endHour;
}

DateTime CheckNightTimeGetCorrectTime(Ticks timestampUtc, int startNightHour, int endNightHour) {
    const DateTime local = ToLocalTime({timestampUtc});
    if (!IsNight(local, startNightHour, endNightHour))
        return local;
    // Only a time before the morning hour is moved within its day. When the night ends at the hour it starts, the
    // morning hour itself is night too, and waits for the next day's.
    const DateTime morning = local.Date() + endNightHour * TicksPerHour;
    // With a night from 22 to 8, 03:00 moves to 08:00 the same day and 23:00 to 08:00 the next.
    return local.Hour() < endNightHour ? morning : morning + TicksPerDay;
}

} // namespace Corvantis::Tessary
