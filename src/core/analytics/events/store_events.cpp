// A billing error runs to pages; analytics gets the few sections that say what went wrong.
#include "core/analytics/events/store_events.h"

#include <array>
#include <regex>

namespace Corvantis::Tessary::Events {
namespace {

// Builds the general purchase event and shortens a billing error before it is attached.
// PurchaseGeneral passes a non-empty error to SimplifyErrorMessage, which searches it once for
// each pattern here and joins the matches in this order. Each pattern matches lazily up to a comma
// or semicolon, which is left out, and needs that delimiter on the same line as the end of the
// match.
constexpr std::array TellingSections{
    R"(Code\s*:.*?(?=,))",
    R"(Message\s*:.*?(?=,))",
    R"(AMSCancellationReason\s*=.*?(?=,))",
    R"(customerMessage\s*=.*?(?=;))",
    R"(explanation\s*=.*?(?=;))",
};

std::string SimplifyErrorMessage(const std::string& error) {
    std::string sections;
    for (const char* pattern : TellingSections) {
        // Only the first match of each pattern is kept. "Code: 7, Message: Declined, x" gives
        // "Code: 7" and "Message: Declined" on two lines.
        if (std::smatch match; std::regex_search(error, match, std::regex(pattern)))
            sections += match.str();
        // Added even without a match, so a missing section in the middle leaves a blank line;
        // those at the ends are trimmed below.
        sections += '\n';
    }

    constexpr const char* Blanks = " \t\r\n";
    const std::size_t first = sections.find_first_not_of(Blanks);
    // With no section found, the text holds nothing but newlines, and the fixed sentence is
    // returned instead.
    if (first == std::string::npos)
        return "The fail message is too long, and it fails to get useful data from it.";
    return sections.substr(first, sections.find_last_not_of(Blanks) - first + 1);
}

} // namespace

AnalyticsEvent PurchaseGeneral(const std::string& stage, const std::string& purchaseType,
                               const std::string& errorMessage, const std::string& purchaseId, int level,
                               const std::string& paywallType, const std::string& screen) {
    AnalyticsEvent event = PackPurchaseEvent("purchase_general", purchaseId, level, paywallType, screen);
    event.Add("type", stage).Add("purchase_type", purchaseType);
    // The message decides this, not the stage: an empty one leaves reason_fail out.
    if (!errorMessage.empty())
        event.SplitAndAdd("reason_fail", SimplifyErrorMessage(errorMessage));
    return event;
}

} // namespace Corvantis::Tessary::Events
