// What a player sees of a lesson that shows: its box, its finger, and what its step speaks of.
#pragma once

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Corvantis::Tessary {

inline Engine::Rect LessonBox(Engine::World& world, const std::string& box) {
    const Engine::Node* node = world.Root().Find("Tutorial/" + box + "/box");
    if (!node)
        throw std::runtime_error("no lesson shows its " + box);
    return Engine::ScreenRect(*node);
}

/// The mascot who speaks the box stands whole within its height, off its text and off the hint to tap.
inline void ExpectTheMascotInTheBox(Engine::World& world, const std::string& box, const std::string& where) {
    Engine::Node& mascot = *world.Root().Find("Tutorial/" + box + "/box/speaker");
    if (!mascot.IsActive())
        return;
    const Engine::Rect drawn = Engine::DrawnBounds(mascot);
    const Engine::Rect rect = LessonBox(world, box);
    EXPECT_GE(drawn.Min.y, rect.Min.y - 1) << "the mascot out of his box" << where;
    EXPECT_LE(drawn.Max.y, rect.Max.y + 1) << "the mascot out of his box" << where;
    EXPECT_FALSE(drawn.Overlaps(Engine::ScreenRect(*world.Root().Find("Tutorial/" + box + "/box/text"))))
        << "the mascot on the text" << where;
    if (const Engine::Node& hint = *world.Root().Find("Tutorial/tapToContinue"); hint.IsActive())
        EXPECT_FALSE(drawn.Overlaps(Engine::ScreenRect(hint))) << "the mascot under the hint" << where;
}

/// Neither the box, nor the hint to tap, nor the finger lies on what the step names; the whole hand is on the screen,
/// the tip of a finger that points is close beside the first of those, and the mascot stands in his box.
inline void ExpectTheLessonShows(Engine::World& world, const std::string& box, const std::vector<Engine::Rect>& named,
                                 const std::string& where, bool pointsAtTheFirst = true) {
    const Engine::Vec2 screen = world.ScreenSize();
    const Engine::Rect rect = LessonBox(world, box);
    const Engine::Node& hint = *world.Root().Find("Tutorial/tapToContinue");
    for (const Engine::Rect& each : named) {
        EXPECT_FALSE(rect.Overlaps(each)) << "the box on what it names" << where;
        if (hint.IsActive())
            EXPECT_FALSE(Engine::ScreenRect(hint).Overlaps(each)) << "the hint on what the step names" << where;
    }
    ExpectTheMascotInTheBox(world, box, where);
    const Engine::Node& glove = *world.Root().Find("Tutorial/finger/glove");
    if (!glove.IsActive() || named.empty())
        return;
    const Engine::Rect hand = Engine::ScreenRect(glove);
    EXPECT_FALSE(rect.Overlaps(hand)) << "the finger on the box" << where;
    const Engine::Rect onScreen{{0, 0}, screen};
    EXPECT_TRUE(onScreen.Intersection(hand) == hand) << "the hand off the screen" << where;
    for (const Engine::Rect& each : named) {
        const Engine::Vec2 quarter = each.Size() / 4.0f;
        EXPECT_FALSE(hand.Overlaps({each.Min + quarter, each.Max - quarter})) << "the hand on what it names" << where;
    }
    if (!pointsAtTheFirst)
        return;
    const Engine::Vec2 tip = Engine::ScreenPosition(*world.Root().Find("Tutorial/finger"));
    const Engine::Vec2 reach{0.03f * screen.y};
    EXPECT_TRUE(Engine::Rect(named.front().Min - reach, named.front().Max + reach).Contains(tip))
        << "the finger far from what it names" << where;
}

} // namespace Corvantis::Tessary
