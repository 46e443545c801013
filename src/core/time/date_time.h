// Ticks and calendar dates. Nothing here reads a clock; `ITimeManager` says what time it is.
#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Corvantis::Tessary {

/// A span in steps of 100 ns or, as a timestamp, such a span since 0001-01-01. Too large to pass through a double.
using Ticks = std::int64_t;

constexpr Ticks TicksPerSecond = 10'000'000;
constexpr Ticks TicksPerMinute = 60 * TicksPerSecond;
constexpr Ticks TicksPerHour = 60 * TicksPerMinute;
constexpr Ticks TicksPerDay = 24 * TicksPerHour;
constexpr Ticks UnixEpochTicks = 621'355'968'000'000'000;

/// The product is single precision, so an hour comes out 0.2 ms short.
constexpr Ticks SecondsToTicks(float seconds) {
    return static_cast<Ticks>(seconds * static_cast<float>(TicksPerSecond));
}

/// For spans, not timestamps.
constexpr double TicksToSeconds(Ticks span) {
    return static_cast<double>(span) / TicksPerSecond;
}

/// What a clock on the wall shows. It does not know its zone: the variable's name says whether it is UTC or local.
struct DateTime {
    Ticks Timestamp = 0;

    static DateTime FromDate(int year, int month, int day);

    /// Midnight of the same day.
    constexpr DateTime Date() const { return {Timestamp - TimeOfDay()}; }
    constexpr Ticks TimeOfDay() const { return Timestamp % TicksPerDay; }
    constexpr int Hour() const { return static_cast<int>(TimeOfDay() / TicksPerHour); }
    /// Sunday is 0.
    constexpr int DayOfWeek() const { return static_cast<int>((Timestamp / TicksPerDay + 1) % 7); }
    /// ISO 8601 without a zone, with a fraction only where there is one.
    std::string ToString() const;

    constexpr DateTime operator+(Ticks span) const { return {Timestamp + span}; }
    constexpr DateTime operator-(Ticks span) const { return {Timestamp - span}; }
    constexpr Ticks operator-(DateTime earlier) const { return Timestamp - earlier.Timestamp; }
    auto operator<=>(const DateTime&) const = default;

    void FromJson(const auto& reader);
    void ToJson(auto& writer) const { writer.Write(ToString()); }
};

/// Both follow the time zone's rules for that date, daylight saving included.
DateTime ToLocalTime(DateTime utc);
DateTime ToUniversalTime(DateTime local);

/// Read ISO 8601 ("2027-01-04", "2027-01-04T12:00", "2027-01-04 12:00:30.5Z") and throw `std::invalid_argument` on
/// anything else. A text with no zone or with "Z" keeps its clock value; one with an offset is converted.
DateTime AsLocalDateTime(std::string_view timeText);
DateTime AsUtcDateTime(std::string_view timeText);

/// Night runs from `startHour` over midnight to `endHour`.
bool IsNight(DateTime localTime, int startHour, int endHour);
/// The local time of the timestamp, moved on to the end of the night when it falls within one.
DateTime CheckNightTimeGetCorrectTime(Ticks timestampUtc, int startNightHour, int endNightHour);

void DateTime::FromJson(const auto& reader) {
    try {
        *this = AsLocalDateTime(reader.AsString());
    } catch (const std::invalid_argument&) {
        reader.Fail("is not a date");
    }
}

} // namespace Corvantis::Tessary
