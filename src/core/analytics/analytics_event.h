// What the game reports to analytics: a wire name and its parameters, in order. Made by the functions in events/.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Corvantis::Tessary {

/// A moment in UTC, in ticks of 100 ns since year 1.
struct AnalyticsDate {
    std::int64_t Ticks = 0;

    bool operator==(const AnalyticsDate&) const = default;
};

/// `std::monostate` is an absent value, which is not the same as an empty text.
using AnalyticsValue = std::variant<std::monostate, std::string, int, bool, float, double, AnalyticsDate>;

/// A text that may be absent.
using AnalyticsText = std::optional<std::string>;

AnalyticsValue ValueOrAbsent(const AnalyticsText& text);

/// The form that text-only providers send: "null", "True", shortest floats, ISO 8601 dates.
std::string AnalyticsValueToText(const AnalyticsValue& value);

struct AnalyticsParam {
    std::string Key;
    AnalyticsValue Value;

    bool operator==(const AnalyticsParam&) const = default;
};

/// What one shown ad earned. Most providers have a call of their own for it.
struct AdRevenue {
    std::string MonetizationNetwork;
    std::string MediationNetwork;
    std::string AdUnit;
    std::string AdFormat;
    double Revenue = 0;
    std::string Currency;
};

class AnalyticsEvent {
public:
    /// Providers cut longer texts.
    static constexpr int MaxParamLength = 100;

    explicit AnalyticsEvent(std::string name, std::initializer_list<AnalyticsParam> params = {});

    const std::string& Name() const { return _name; }
    const std::vector<AnalyticsParam>& Params() const { return _params; }

    /// Null when the event has no such parameter.
    const AnalyticsValue* Find(std::string_view key) const;

    /// Appends a parameter. A key that is already there throws `std::invalid_argument`.
    AnalyticsEvent& Add(std::string key, AnalyticsValue value);
    AnalyticsEvent& AddUnlessEmpty(std::string key, const std::string& text);

    /// Adds a text of `MaxParamLength` or more in pieces named key0, key1 and so on, and an empty one not at all.
    AnalyticsEvent& SplitAndAdd(const std::string& key, std::string_view text);

    /// Present only on "ad_impression".
    const std::optional<AdRevenue>& Revenue() const { return _revenue; }
    AnalyticsEvent& SetRevenue(AdRevenue revenue);

private:
    std::string _name;
    std::vector<AnalyticsParam> _params;
    std::optional<AdRevenue> _revenue;
};

} // namespace Corvantis::Tessary
