// Lays a rota's events end to end over the calendar.
#include "platform/host/rolling_schedule.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Corvantis::Tessary {
namespace {

using namespace std::chrono;
using Json = nlohmann::ordered_json;

/// Rotas are counted from a Monday, so that those of whole weeks keep their weekdays.
constexpr sys_days FirstMonday = 1970y / January / 5;
/// The dates are each player's own, and the westernmost player's day ends this long after the host's.
constexpr hours LatestTimeZone{12};

std::string DateText(sys_days day) {
    const year_month_day date(day);
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

Json Dated(Json event, sys_days start, days length) {
    event["Id"] = event.at("Id").get<std::string>() + "-" + DateText(start);
    event["TimeFrom"] = DateText(start) + "T00:00:00";
    // A minute early, so that a running game sees one event end before the next replaces it.
    event["TimeTo"] = DateText(start + length - days(1)) + "T23:59:00";
    return event;
}

} // namespace

std::string RollSchedule(std::string_view rotaText, Engine::Clock::TimePoint now) {
    const Json rota = Json::parse(rotaText);
    const Json& events = rota.at("Events");
    const days length(rota.at("Days").get<int>());
    const days period = length + days(rota.value("PauseDays", 0));
    if (events.empty() || length < days(1) || period < length)
        throw std::invalid_argument("A rota needs events of at least one day.");

    const sys_days origin = FirstMonday + days(rota.value("OffsetDays", 0));
    const sys_days today = std::max(floor<days>(now - LatestTimeZone), origin);
    const auto first = (today - origin + period - length) / period;

    Json listed = Json::array();
    for (auto turn = first; turn <= first + rota.value("Upcoming", 2); ++turn) {
        Json event = rota.value("Common", Json::object());
        event.merge_patch(events.at(static_cast<std::size_t>(turn) % events.size()));
        listed.push_back(Dated(std::move(event), origin + turn * period, length));
    }
    return Json{{"UnlockLevel", rota.value("UnlockLevel", 0)}, {"MetaEventModels", std::move(listed)}}.dump();
}

} // namespace Corvantis::Tessary
