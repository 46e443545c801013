// What a player sees of a popup that another popup covers.
#pragma once

#include "drive/ui_survey.h"
#include "engine/ui/canvas.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace Corvantis::Tessary {

/// Nothing that the lower popup draws over its dark, its mascot, ribbon and close button among it, shows around the
/// frame of the one over it.
inline void ExpectWhollyBehind(Engine::World& world, const std::string& lower, const std::string& upper,
                               const std::string& where) {
    const Engine::Rect frame = Engine::ScreenRect(*FindUi(world, upper + "/panel").Node);
    const Engine::Rect drawn = Engine::DrawnBounds(*FindUi(world, lower + "/area").Node);
    EXPECT_TRUE(frame.Union(drawn) == frame) << fmt::format(
        "{} shows around {}{}: drawn from ({}, {}) to ({}, {}), the frame from ({}, {}) to ({}, {})", lower, upper,
        where, drawn.Min.x, drawn.Min.y, drawn.Max.x, drawn.Max.y, frame.Min.x, frame.Min.y, frame.Max.x, frame.Max.y);
}

} // namespace Corvantis::Tessary
