// What a player can see of the UI, and where it can be tapped.
#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"

namespace Corvantis::Tessary {

/// Good until the next frame.
struct UiNode {
    Engine::Node* Node;
    /// The names from the view down, without unnamed nodes. A path that occurs again ends in "#2", "#3" and so on.
    std::string Path;
    Engine::Rect Bounds;
    /// The part of the bounds that is on the screen and inside every mask.
    Engine::Rect Shown;

    Engine::Label* Label() const;
    /// Whether it answers presses at all: a button, a toggle, an area to tap.
    bool IsButton() const;
};

/// Every named node, label and button that is active, on the screen and not faded out, back to front.
std::vector<UiNode> SurveyUi(Engine::World& world);

/// The nodes whose paths end with `path`; when there are none, those whose paths have its names in order and end with
/// its last, so that "Settings/close" need not spell out what lies between.
std::vector<UiNode> MatchUi(Engine::World& world, std::string_view path);
/// The one match, or else the one that can be tapped. Throws `DriverError`.
UiNode FindUi(Engine::World& world, std::string_view path);

/// The buttons that have a tap point.
std::vector<UiNode> TappableButtons(Engine::World& world);

/// The topmost node that takes the pointer there, looking through the holes of a tutorial; null when there is none.
Engine::Node* HitThroughHoles(Engine::World& world, Engine::Vec2 point);
/// Whether a tap at the point would reach that node, or a button within it, and be answered.
bool TapReaches(const Engine::Node& node, Engine::Vec2 point);
/// Such a point: the middle when that will do.
std::optional<Engine::Vec2> FindTapPoint(const Engine::Node& node);

} // namespace Corvantis::Tessary
