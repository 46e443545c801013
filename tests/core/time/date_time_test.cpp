// Date texts, the time zone and the night shift.
#include "core/time/date_time.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

// The expected local times depend on the process's time zone, so each test runs with TZ set to
// Berlin, one hour ahead of UTC in winter and two in summer. The earlier value is put back
// afterwards, or TZ is removed if there was none, so that other tests are not affected.
class DateTimeInBerlin : public testing::Test {
    void SetUp() override {
        if (const char* zone = std::getenv("TZ"))
            _zoneBefore = zone;
        setenv("TZ", "Europe/Berlin", 1);
    }
    void TearDown() override { _zoneBefore ? setenv("TZ", _zoneBefore->c_str(), 1) : unsetenv("TZ"); }

    std::optional<std::string> _zoneBefore;
};

TEST_F(DateTimeInBerlin, ReadsIsoTexts) {
    EXPECT_EQ(AsUtcDateTime("1970-01-01").Timestamp, UnixEpochTicks);
    // Days of the week count from Sunday as 0, so this Saturday is 6.
    EXPECT_EQ(AsUtcDateTime("2000-01-01 23:59").DayOfWeek(), 6);
    // An explicit offset is converted: 12:00 at -03:30 is 15:30 UTC, which is 17:30 in Berlin's
    // summer. A fraction of a second is written out to seven digits.
    for (const auto& [text, local] : {std::pair{"2027-01-04T12:00:00Z", "2027-01-04T12:00:00"},
                                      {"2027-01-04T12:00:30.25", "2027-01-04T12:00:30.2500000"},
                                      {"2027-07-04T12:00:00-03:30", "2027-07-04T17:30:00"},
                                      {"0001-01-01T00:00:00", "0001-01-01T00:00:00"}})
        EXPECT_EQ(AsLocalDateTime(text).ToString(), local);
    // 2027 is not a leap year, and even one trailing space makes a text invalid.
    for (const char* bad : {"", "tomorrow", "2027-02-29", "2027-01-04T25:00", "2027-01-04T12:00:00 "})
        EXPECT_THROW(AsLocalDateTime(bad), std::invalid_argument) << bad;
}

TEST_F(DateTimeInBerlin, NightTimesMoveToTheMorning) {
    struct Case {
        const char* Local;
        int NightFrom;
        int MorningAt;
        const char* Shifted;
    };
    // On 28 March 2027 Berlin's clocks go forward, so 09:00 comes only eight hours after midnight.
    // Adding nine hours to midnight would give 10:00.
    for (const auto& [local, nightFrom, morningAt, shifted] :
         {Case{"2027-01-04T22:30", 21, 9, "2027-01-05T09:00"},
          {"2027-07-04T03:00", 21, 9, "2027-07-04T09:00"},
          {"2027-03-28T12:00", 21, 9, "2027-03-28T12:00"},
          {"2027-03-28T09:00", 21, 9, "2027-03-28T09:00"},
          // With no day between them, the morning itself is night, and its hour comes again only tomorrow.
          {"2027-03-28T09:00", 9, 9, "2027-03-29T09:00"},
          {"2027-03-28T08:59", 9, 9, "2027-03-28T09:00"}}) {
        const Ticks utc = ToUniversalTime(AsLocalDateTime(local)).Timestamp;
        EXPECT_EQ(CheckNightTimeGetCorrectTime(utc, nightFrom, morningAt), AsLocalDateTime(shifted))
            << local << " " << nightFrom << " " << morningAt;
    }
}

} // namespace

} // namespace Corvantis::Tessary
