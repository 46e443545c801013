// Follows a level's countdown while the game should hold it, as under a popup.
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace Corvantis::Tessary {

/// The time left may rise by what the game added meanwhile, a clock toy landing or a purchase, and never fall. Every
/// value that the countdown takes must be heard, and every addition told, in either order.
class CountdownWatch {
public:
    explicit CountdownWatch(std::optional<float> timeLeft) : _last(timeLeft) {}

    void Heard(std::optional<float> timeLeft) {
        if (_last && timeLeft && *timeLeft >= *_last)
            _risen += *timeLeft - *_last;
        else if (_last != timeLeft)
            _hasRunOn = true;
        _last = timeLeft;
    }

    /// A level without a countdown takes no time.
    void Added(float seconds) {
        if (_last)
            _added += seconds;
    }

    /// Nothing when the countdown held. `under` names what held it.
    std::optional<std::string> Fault(std::string_view under) const {
        if (_hasRunOn)
            return fmt::format("the countdown ran on under {}", under);
        if (std::abs(_risen - _added) > Tolerance)
            return fmt::format("the time left rose by {:.2f} s under {}, where the game added {:.2f} s", _risen, under,
                               _added);
        return std::nullopt;
    }

private:
    /// What sums of floats may stray by.
    static constexpr double Tolerance = 0.01;

    std::optional<float> _last;
    double _risen = 0;
    double _added = 0;
    bool _hasRunOn = false;
};

} // namespace Corvantis::Tessary
