// The events file that the host makes of a rota.
#include "platform/host/rolling_schedule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Corvantis::Tessary {
namespace {

using namespace std::chrono;
using nlohmann::json;

// Two days on and five off make a seven-day cycle, so turns keep starting on Saturdays: 2, 9 and
// 16 January.
constexpr const char* Weekends = R"({"UnlockLevel": 9, "Days": 2, "PauseDays": 5, "OffsetDays": 5, "Upcoming": 1,
    "Common": {"Model": {"Steps": 15, "Sky": "grey"}}, "Events": [{"Id": "a", "Model": {"Sky": "blue"}}, {"Id": "b"}]})";

json ListedAt(Engine::Clock::TimePoint now) {
    return json::parse(RollSchedule(Weekends, now))["MetaEventModels"];
}

TEST(RollingScheduleTest, EventsTakeTurnsAndStayListedUntilTheyHaveEndedEverywhere) {
    const sys_days monday = 2027y / January / 4;
    // The listed times carry no zone. At UTC-12, 23:59 on 3 January is 11:59 UTC on Monday, so b
    // is still listed at 11:00 and gone at 12:00.
    const json before = ListedAt(monday + 11h);
    // Parsed JSON is compared, so key order and spacing don't matter, but the order of events
    // does.
    EXPECT_EQ(before, json::parse(R"([
        {"Id": "b-2027-01-02", "TimeFrom": "2027-01-02T00:00:00", "TimeTo": "2027-01-03T23:59:00",
         "Model": {"Steps": 15, "Sky": "grey"}},
        {"Id": "a-2027-01-09", "TimeFrom": "2027-01-09T00:00:00", "TimeTo": "2027-01-10T23:59:00",
         "Model": {"Steps": 15, "Sky": "blue"}}])"));

    const json after = ListedAt(monday + 12h);
    EXPECT_EQ(after[0], before[1]);
    EXPECT_EQ(after[1]["Id"], "b-2027-01-16");
}

TEST(RollingScheduleTest, ARotaWithoutEventsOrDaysIsRefused) {
    // Each rota breaks just one rule, so neither refusal can hide the other.
    for (const char* rota : {R"({"Days": 1, "Events": []})", R"({"Days": 0, "Events": [{"Id": "a"}]})"})
        EXPECT_THROW(RollSchedule(rota, {}), std::invalid_argument) << rota;
}

} // namespace
} // namespace Corvantis::Tessary
