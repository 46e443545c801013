/*
 * Draws small scenes on a 64 by 64 target and checks single pixels of the result. The fixture is
 * itself the drawable in its queue: Render stores the test's callback, Take runs the queue, which
 * comes back through Draw to that callback, and RgbAt then reads the pixels of the latest Render.
 * The screenshots object and the queue live as long as the test, so one that renders several times
 * also checks what is carried over from frame to frame.
 */
#include "engine/render/draw_list.h"
#include "engine/render/draw_queue.h"
#include "engine/render/screenshots.h"
#include "engine/text/distance_field.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <tuple>

namespace Engine {
namespace {

constexpr int Side = 64;
constexpr Rect Screen{{0, 0}, {Side, Side}};
constexpr Color Red = Color::FromRgb(0xFF0000);
constexpr Color Blue = Color::FromRgb(0x0000FF);

/// Its top four rows may have a colour of their own.
Sprite SpriteOf(glm::ivec2 size, std::uint32_t rgb, std::optional<std::uint32_t> topRgb = {}) {
    Pixels pixels(4 * size.x * size.y, 255);
    for (int i = 0; i < size.x * size.y; ++i) {
        // Pixels are filled from the top row down, so the first 4 * size.x of them are the top
        // four rows: the first 64 of a picture 16 wide.
        const std::uint32_t color = i < 4 * size.x ? topRgb.value_or(rgb) : rgb;
        for (int channel = 0; channel < 3; ++channel)
            pixels[4 * i + channel] = static_cast<std::uint8_t>(color >> (16 - 8 * channel));
    }
    return {Picture::FromPixels(size, std::move(pixels))};
}

class RendererTest : public testing::Test, private IDrawable {
protected:
    RendererTest() { _queue.Add(*this, DrawOrder::Screens); }

    void Render(std::function<void(DrawList&)> draw) {
        _draw = std::move(draw);
        _pixels = _shots.Take(_queue, {Side, Side});
    }

    /// From the bottom left.
    std::uint32_t RgbAt(int x, int y) const {
        // The picture is stored from the top row down, so y is turned over: (16, 60) lies in row
        // 3, at byte 4 * (3 * 64 + 16) = 832.
        const std::uint8_t* pixel = &_pixels[4 * ((Side - 1 - y) * Side + x)];
        return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
    }

    Screenshots _shots;

private:
    void Draw(DrawList& list) override { _draw(list); }

    DrawQueue _queue;
    std::function<void(DrawList&)> _draw;
    Pixels _pixels;
};

TEST_F(RendererTest, DrawsSpritesUprightAndUnmixedInOneBatch) {
    Sprite sliced = SpriteOf({16, 16}, 0x00FF00, 0xFFFFFF);
    sliced.border = {4, 4, 4, 4};
    const Sprite shrunken = SpriteOf({101, 99}, 0xFF0000);
    const Sprite neighbour = SpriteOf({100, 100}, 0x0000FF);
    Render([&](DrawList& list) {
        // The border keeps its 4 pixels, so white fills y from 60 to 63 and y = 54 is green.
        // Stretched as a whole, the white quarter would reach down to 48 and cover both.
        list.AddSlicedSprite(sliced, {{0, 0}, {32, 64}}, {});
        // A picture of 101 by 99 goes into 8 by 8 pixels, so one that mixed in what lies beyond
        // its edges would show it first in the corners, which are read below.
        list.AddSprite(shrunken, {{32, 0}, {40, 8}}, {});
        list.AddSprite(neighbour, {{48, 0}, {56, 8}}, {});
        // Red added to the blue beneath gives 0xFF00FF, and it must do so without a draw call of
        // its own.
        list.AddRect({{48, 0}, {52, 8}}, {.Tint = Red, .Additive = true});
    });

    EXPECT_EQ(RgbAt(16, 60), 0xFFFFFFu);
    EXPECT_EQ(RgbAt(16, 54), 0x00FF00u);
    EXPECT_EQ(RgbAt(32, 0), 0xFF0000u);
    EXPECT_EQ(RgbAt(39, 7), 0xFF0000u);
    EXPECT_EQ(RgbAt(49, 4), 0xFF00FFu);
    EXPECT_EQ(_shots.DrawCalls(), 1);
}

TEST_F(RendererTest, ClipsNestAndShadesHaveHoles) {
    Render([](DrawList& list) {
        list.PushClip({{0, 0}, {32, 64}});
        // The inner clip is cut by the outer one, which leaves x from 16 to 32. Were it to replace
        // the outer one, x = 40 would turn red.
        list.PushClip({{16, 0}, {64, 64}});
        list.AddRect(Screen, {Red});
        list.PopClip();
        list.PopClip();
        // The shade leaves a fifth of the red, 255 * 0.2 = 0x33, and adds 255 * 0.8 = 0xCC of
        // blue. What the callback draws is the hole, so below y = 16 the red stays whole.
        list.AddShade({{0, 0}, {64, 32}}, Blue.WithAlpha(0.8f), [&] { list.AddRect({{0, 0}, {64, 16}}, {}); });
    });

    EXPECT_EQ(RgbAt(8, 48), 0u);
    EXPECT_EQ(RgbAt(24, 48), 0xFF0000u);
    EXPECT_EQ(RgbAt(40, 48), 0u);
    EXPECT_EQ(RgbAt(24, 24), 0x3300CCu);
    EXPECT_EQ(RgbAt(24, 8), 0xFF0000u);
}

TEST_F(RendererTest, AContourStaysSharpWhenEnlarged) {
    constexpr float Reach = 4;
    const Segment square[] = {{{4, 4}, {12, 4}}, {{12, 4}, {12, 12}}, {{12, 12}, {4, 12}}, {{4, 12}, {4, 4}}};
    const auto field = Picture::FromPixels({16, 16}, MakeDistanceField(square, {16, 16}, Reach));
    Render([&](DrawList& list) {
        // Sixteen units now span 64 pixels, which puts the square's left edge at x = 16. The
        // pixels read at 14 and 17 have their centres 1.5 pixels to either side of it, less than
        // the 4 pixels that one texel covers, so a merely stretched picture would be blurred
        // there.
        list.SetTransform(glm::scale(Mat4(1), Vec3(4)));
        list.AddContour(field, CornersOf({{0, 0}, {16, 16}}), Red, {.Level = 0.5f, .Slope = 0.5f / Reach});
    });

    EXPECT_EQ(RgbAt(14, 32), 0u);
    EXPECT_EQ(RgbAt(17, 32), 0xFF0000u);
}

TEST_F(RendererTest, LeavesNoTraceOfWhatMovedWentOrChangedPlaces) {
    const Rect left{{4, 4}, {12, 12}};
    const Rect right{{40, 40}, {48, 48}};
    const auto draw = [&](std::vector<std::pair<Rect, Color>> blocks) {
        Render([=](DrawList& list) {
            for (const auto& [rect, color] : blocks)
                list.AddRect(rect, {color});
        });
        return std::pair(RgbAt(8, 8), RgbAt(44, 44));
    };

    EXPECT_EQ(draw({{left, Red}, {left, Blue}}), std::pair(0x0000FFu, 0u));
    // The same two blocks in the other order: a comparison that ignored order would miss this
    // change.
    EXPECT_EQ(draw({{left, Blue}, {left, Red}}), std::pair(0xFF0000u, 0u));
    EXPECT_EQ(draw({{right, Red}}), std::pair(0u, 0xFF0000u));
    EXPECT_EQ(draw({{right, Red}, {left, Blue}}), std::pair(0x0000FFu, 0xFF0000u));
    EXPECT_EQ(draw({}), std::pair(0u, 0u));
}

/// Changes the middle of the screen in every frame, as a tumbling heap does, but leaves it as it was.
class RestlessPass : public IPass {
public:
    // Both (24, 24) and (36, 36) lie in this square and (4, 4) lies outside it. Paint adds
    // nothing, so the pixels here must show what was drawn before the pass.
    Rect Prepare(Gl::Frame&) override { return {{16, 16}, {48, 48}}; }
    void Paint(Gl::Frame&) override {}
};

TEST_F(RendererTest, WhatLiesUnderAPassIsKeptApartYetShowsEachChange) {
    RestlessPass pass;
    const auto draw = [&](Color under, Rect over) {
        Render([&](DrawList& list) {
            list.AddRect(Screen, {under});
            list.AddPass(pass);
            list.AddRect(over, {Blue});
        });
        return std::tuple(RgbAt(4, 4), RgbAt(24, 24), RgbAt(36, 36));
    };
    constexpr Rect Corner{{0, 0}, {8, 8}};
    constexpr Rect Inside{{20, 20}, {28, 28}};
    constexpr Rect FurtherIn{{32, 32}, {40, 40}};

    EXPECT_EQ(draw(Red, Corner), std::tuple(0x0000FFu, 0xFF0000u, 0xFF0000u));
    EXPECT_EQ(draw(Red, Inside), std::tuple(0xFF0000u, 0x0000FFu, 0xFF0000u));
    // Here the change is beneath the pass while the rectangle above it stays, and in the next call
    // it is the other way round.
    EXPECT_EQ(draw(Color::White(), Inside), std::tuple(0xFFFFFFu, 0x0000FFu, 0xFFFFFFu));
    EXPECT_EQ(draw(Color::White(), FurtherIn), std::tuple(0xFFFFFFu, 0xFFFFFFu, 0x0000FFu));
}

TEST_F(RendererTest, KeepsDrawingRightAsPicturesComeAndGoAndTheAtlasFills) {
    const Sprite lasting = SpriteOf({8, 8}, 0x123456);
    // The heights run from 1300 to 2000 and add up to 13200 rows. Each picture has its frame
    // number as its colour, so a stale one is told by its number.
    for (std::uint32_t frame = 1; frame <= 8; ++frame) {
        // Each is too tall for the shelves of those before it.
        const Sprite passing = SpriteOf({8, 1200 + 100 * frame}, frame);
        Render([&](DrawList& list) {
            list.AddSprite(lasting, Screen, {});
            list.AddSprite(passing, {{0, 0}, {16, 64}}, {});
        });
        ASSERT_EQ(RgbAt(8, 8), frame);
        ASSERT_EQ(RgbAt(48, 8), 0x123456u);
    }
}

} // namespace
} // namespace Engine
