// The parameters of events that do more than list their arguments.
#include "core/analytics/events/level_events.h"
#include "core/analytics/events/store_events.h"
#include "core/analytics/events/system_events.h"

#include <gtest/gtest.h>

namespace Corvantis::Tessary {
namespace {

using Params = std::vector<AnalyticsParam>;

// Checks what the events compute from their arguments: long texts cut into numbered pieces, boosts
// turned into JSON, a store error cut down to its useful sections, and the text form of single
// values. The tests build events straight from the Events functions, with no game running, and
// read them back through Params or Find. Letters makes filler of an exact length, so a case can
// sit just below, on or above the limit of one piece.
std::string Letters(std::size_t count) {
    return std::string(count, 'a');
}

// A text under 100 units keeps the plain key, an empty one adds no parameter, and from 100 on the
// keys are numbered from 0. Units are UTF-16: 99 letters and "я" make 100 and fit, while the
// hedgehog counts as two, would make 101 and so moves whole to the next piece.
TEST(AnalyticsEventTest, LongTextsGoInNumberedPiecesThatSplitNoCharacter) {
    const std::pair<std::string, Params> cases[] = {
        {"", {}},
        {Letters(99), {{"type", Letters(99)}}},
        {Letters(100), {{"type0", Letters(100)}}},
        {Letters(250), {{"type0", Letters(100)}, {"type1", Letters(100)}, {"type2", Letters(50)}}},
        {Letters(99) + "яя", {{"type0", Letters(99) + "я"}, {"type1", "я"}}},
        {Letters(99) + "🦔", {{"type0", Letters(99)}, {"type1", "🦔"}}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Events::LogErrorEvent(text).Params(), expected) << text;
}

TEST(AnalyticsEventTest, TheLevelRecordHasItsBoostsAsJsonAndRefusesAKeyTwice) {
    AnalyticsEvent record = Events::LevelActionEvent({.IngameApplied = {.Magnet = 2, .Freeze = 1}});

    EXPECT_EQ(record.Params().size(), 21u);
    // Boosts left unset are still written, as 0.
    EXPECT_EQ(AnalyticsValueToText(*record.Find("ingame_applied")), R"({"Magnet":2,"Back":0,"Fan":0,"Freeze":1})");
    EXPECT_THROW(record.Add("level_num", 1), std::invalid_argument);
}

TEST(AnalyticsEventTest, AFailedPurchaseReportsOnlyTheTellingSectionsOfItsError) {
    const std::pair<std::string, std::string> cases[] = {
        {"Error(Code: 7, Message: No network, trace: 1, 2)", "Code: 7\nMessage: No network"},
        {"Code : 2, explanation = declined; more", "Code : 2\n\n\n\nexplanation = declined"},
        {"It broke", "The fail message is too long, and it fails to get useful data from it."},
    };
    const auto failure = [](const std::string& error) {
        return Events::PurchaseGeneral("fail", "coins", error, "pack", 3, "base_paywall", "lobby");
    };
    for (const auto& [error, reason] : cases)
        EXPECT_EQ(AnalyticsValueToText(*failure(error).Find("reason_fail")), reason);
    // With no error text the parameter is absent, not empty; the fixed sentence is for errors with
    // no section that can be told apart.
    EXPECT_FALSE(failure("").Find("reason_fail"));
}

// A float prints as its own shortest text, so 0.1f does not show the digits it gains as a double.
TEST(AnalyticsEventTest, ValuesHaveOneTextForm) {
    const std::pair<AnalyticsValue, std::string> cases[] = {
        {{}, "null"},
        {"", ""},
        {true, "True"},
        {-1, "-1"},
        {0.1f, "0.1"},
        {24.0, "24"},
        {AnalyticsDate{621'355'968'000'000'000}, "1970-01-01T00:00:00Z"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(AnalyticsValueToText(value), text);
}

} // namespace
} // namespace Corvantis::Tessary
