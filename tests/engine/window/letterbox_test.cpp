/*
 * Checks which part of a window the screen fills, freely and while a shape is held.
 */
#include "engine/window/letterbox.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(LetterboxTest, FillsPhoneShapedWindowsAndCentresInOthers) {
    // A window 1080 high gets at most 810 of width, centred from 555; one 450 wide gets at most
    // 1050 of height.
    const std::pair<Vec2, Rect> cases[] = {
        {{541, 1079}, {{0, 0}, {541, 1079}}},
        {{768, 1024}, {{0, 0}, {768, 1024}}},
        {{1920, 1080}, {{555, 0}, {1365, 1080}}},
        {{450, 1250}, {{0, 100}, {450, 1150}}},
        {{0, 0}, {{0, 0}, {1, 1}}},
    };
    for (const auto& [window, screen] : cases)
        EXPECT_EQ(Letterbox().Fit(window), screen) << window.x << "x" << window.y;
}

TEST(LetterboxTest, AHeldShapeOnlyScales) {
    Letterbox letterbox;
    letterbox.Fit({500, 1000});
    Helmsa::Lifetime level;
    letterbox.HoldShape(level);
    // The held 1:2 shape gives 400 by 800 until the lifetime ends.
    EXPECT_EQ(letterbox.Fit({600, 800}).Size(), Vec2(400, 800));
    level.End();
    EXPECT_EQ(letterbox.Fit({600, 800}).Size(), Vec2(600, 800));
}

} // namespace
} // namespace Engine
