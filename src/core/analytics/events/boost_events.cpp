// Boosts are reported by their names in lower case.
#include "core/analytics/events/boost_events.h"

#include <cctype>

namespace Corvantis::Tessary::Events {
namespace {

// Builds the two "get more pressed" events, lowering the boost name first, so "Magnet" and
// "MAGNET" both report "magnet".
std::string LowerCase(std::string_view name) {
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast.
    for (const char letter : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return lower;
}

} // namespace

AnalyticsEvent IngameGetMorePressed(std::string_view boostName) {
    return AnalyticsEvent("ingame_get_more_pressed", {{"type", LowerCase(boostName)}});
}

AnalyticsEvent PregameGetMorePressed(std::string_view boostName) {
    return AnalyticsEvent("pregame_get_more_pressed", {{"type", LowerCase(boostName)}});
}

} // namespace Corvantis::Tessary::Events
