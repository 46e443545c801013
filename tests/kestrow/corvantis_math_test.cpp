// The vector formulas shared by picking and pointing.
#include "kestrow/corvantis_math.h"

#include <gtest/gtest.h>

#include <limits>

namespace Corvantis::Shared::Kestrow::CorvantisMath {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

TEST(CorvantisMath, InvertDividesEachComponentIntoOne) {
    EXPECT_EQ(Invert({2, -4, 0.5f}), glm::vec3(0.5f, -0.25f, 2));
    EXPECT_EQ(Invert({0, -0.0f, 1}), glm::vec3(Infinity, -Infinity, 1));
}

TEST(CorvantisMath, DistanceToLineMeasuresToTheWholeLineThroughBothPoints) {
    const struct {
        glm::vec3 Point, A, B;
        float Distance;
    } cases[] = {
        {{0, 3, 0}, {0, 0, 0}, {1, 0, 0}, 3},
        // The direction is normalised, so a long line measures the same.
        {{0, 3, 0}, {0, 0, 0}, {100, 0, 0}, 3},
        // Beyond either end it is still the line, not the segment.
        {{200, 3, 0}, {0, 0, 0}, {100, 0, 0}, 3},
        {{-50, 0, 4}, {0, 0, 0}, {100, 0, 0}, 4},
        {{1, 1, 1}, {1, 2, 3}, {4, 2, 3}, std::sqrt(5.0f)},
        // Two points closer than 1e-5 give no direction and so no distance.
        {{7, 8, 9}, {1, 1, 1}, {1, 1, 1.000005f}, 0},
        {{7, 8, 9}, {1, 1, 1}, {1, 1, 1}, 0},
    };
    for (const auto& [point, a, b, distance] : cases)
        EXPECT_NEAR(DistanceToLine(point, a, b), distance, 1e-5f) << point.x << " " << b.x;
}

} // namespace
} // namespace Corvantis::Shared::Kestrow::CorvantisMath
