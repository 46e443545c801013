// The soak trials' check that a popup holds the countdown, fed the values that a level would give it.
#include "soak/countdown_watch.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

// A table of stories feeds a watch one countdown value after another, along with the time that the
// game says it added, and compares the fault it reports at the end. An empty value means that
// there is no countdown, and an empty fault that nothing is wrong.
constexpr std::nullopt_t None = std::nullopt;

TEST(CountdownWatch, TellsTimeAddedFromACountdownThatRanOn) {
    const struct {
        const char* Story;
        std::vector<std::optional<float>> Values;
        /// Told after the value at the same index; 0 tells nothing.
        std::vector<float> Added;
        std::optional<std::string> Fault;
    } cases[] = {
        {"held", {30, 30}, {}, None},
        {"a clock toy landed", {30, 40}, {0, 10}, None},
        {"two clock toys, one told before its rise", {30, 40, 50}, {10, 10}, None},
        {"a clock toy on a fraction", {12.4f, 22.4f}, {0, 10}, None},
        {"no countdown at all", {None, None}, {}, None},
        {"a clock toy where there is no countdown", {None}, {10}, None},
        {"it ran on", {30, 29.9f}, {}, "the countdown ran on under the offer"},
        {"it ran on, and a clock toy made up for it",
         {30, 29.5f, 39.5f},
         {0, 0, 10},
         "the countdown ran on under the offer"},
        {"it ran on after a clock toy", {30, 40, 39.9f}, {0, 10}, "the countdown ran on under the offer"},
        {"it ended", {30, None}, {}, "the countdown ran on under the offer"},
        {"it rose by itself",
         {30, 40},
         {},
         "the time left rose by 10.00 s under the offer, where the game added 0.00 s"},
        {"it rose by less than was added",
         {30, 35},
         {0, 10},
         "the time left rose by 5.00 s under the offer, where the game added 10.00 s"},
    };
    for (const auto& each : cases) {
        // The first value is what the watch starts from, so the loop passes on only the later
        // ones.
        CountdownWatch watch(each.Values.front());
        for (std::size_t step = 0; step < each.Values.size(); ++step) {
            if (step > 0)
                watch.Heard(each.Values[step]);
            // Told after the value of the same step, so an addition at index 0 comes before the
            // rise it explains, and one at index 1 after it.
            if (step < each.Added.size() && each.Added[step] != 0)
                watch.Added(each.Added[step]);
        }
        // The fault has to outlast later values: in 30, 29.5, 39.5 the rise equals the ten seconds
        // added, yet the earlier fall is still reported.
        EXPECT_EQ(watch.Fault("the offer"), each.Fault) << each.Story;
    }
}

} // namespace
} // namespace Corvantis::Tessary
