// Building an event's parameters, and their text form.
#include "core/analytics/analytics_event.h"

#include <date/date.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

// Builds an event one parameter at a time and turns parameter values into text. The constructor
// and the adding methods all go through Add, which refuses a repeated key, so a key occurs once
// per event. SplitAndAdd gets its pieces from CutIntoPieces, which measures text with
// UnitsBegunBy. AnalyticsValueToText visits a value with TextForm, where int, float and double
// fall to the generic overload while bool keeps its own.
struct TextForm {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    std::string operator()(auto number) const { return fmt::to_string(number); }

    std::string operator()(AnalyticsDate moment) const {
        using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
        const date::sys_days yearOne = date::year{1} / 1 / 1;
        // Floors to whole seconds because %T would otherwise print a fraction: 15,000,000 ticks
        // are 1.5 s and give 0001-01-01T00:00:01Z.
        return date::format("%FT%TZ", yearOne + date::floor<std::chrono::seconds>(Ticks{moment.Ticks}));
    }
};

/// Providers count in UTF-16 units; this is what a byte of UTF-8 adds to that count.
int UnitsBegunBy(unsigned char byte) {
    const bool continues = (byte & 0xC0) == 0x80;
    const bool beginsSurrogatePair = byte >= 0xF0;
    return continues ? 0 : beginsSurrogatePair ? 2 : 1;
}

struct Piece {
    std::string Text;
    int Units = 0;
};

// Fills each piece greedily. In valid UTF-8 the continuation bytes add 0 units, so they stay with
// their lead byte and no character is torn. A two-unit character that meets a piece of 99 units
// opens the next piece.
std::vector<Piece> CutIntoPieces(std::string_view text) {
    std::vector<Piece> pieces;
    for (const char byte : text) {
        const int units = UnitsBegunBy(static_cast<unsigned char>(byte));
        if (pieces.empty() || pieces.back().Units + units > AnalyticsEvent::MaxParamLength)
            pieces.emplace_back();
        pieces.back().Text += byte;
        pieces.back().Units += units;
    }
    return pieces;
}

} // namespace

AnalyticsValue ValueOrAbsent(const AnalyticsText& text) {
    return text ? AnalyticsValue{*text} : AnalyticsValue{};
}

std::string AnalyticsValueToText(const AnalyticsValue& value) {
    return std::visit(TextForm{}, value);
}

AnalyticsEvent::AnalyticsEvent(std::string name, std::initializer_list<AnalyticsParam> params)
    : _name(std::move(name)) {
    for (const AnalyticsParam& param : params)
        Add(param.Key, param.Value);
}

// The result points into the parameter vector, so a later Add may invalidate it.
const AnalyticsValue* AnalyticsEvent::Find(std::string_view key) const {
    const auto found = std::ranges::find(_params, key, &AnalyticsParam::Key);
    return found == _params.end() ? nullptr : &found->Value;
}

AnalyticsEvent& AnalyticsEvent::Add(std::string key, AnalyticsValue value) {
    if (Find(key))
        throw std::invalid_argument(fmt::format("Event {} already has the parameter {}.", _name, key));
    _params.push_back({std::move(key), std::move(value)});
    return *this;
}

AnalyticsEvent& AnalyticsEvent::AddUnlessEmpty(std::string key, const std::string& text) {
    return text.empty() ? *this : Add(std::move(key), text);
}

AnalyticsEvent& AnalyticsEvent::SplitAndAdd(const std::string& key, std::string_view text) {
    const std::vector<Piece> pieces = CutIntoPieces(text);
    // Exactly 100 units make one piece that is still named key0. 250 ASCII letters give key0 and
    // key1 of 100 and key2 of 50.
    if (pieces.size() == 1 && pieces.front().Units < MaxParamLength)
        return Add(key, pieces.front().Text);
    for (std::size_t index = 0; index < pieces.size(); ++index)
        Add(key + std::to_string(index), pieces[index].Text);
    return *this;
}

AnalyticsEvent& AnalyticsEvent::SetRevenue(AdRevenue revenue) {
    _revenue = std::move(revenue);
    return *this;
}

} // namespace Corvantis::Tessary
