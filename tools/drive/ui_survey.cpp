// Walks the canvases as the eye does.
#include "drive/ui_survey.h"

#include "drive/driver.h"
#include "engine/ui/canvas.h"
#include "views/tutorials/tutorial_shade.h"

#include <fmt/format.h>

#include <map>

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

constexpr float FaintestVisible = 0.01f;
constexpr int TapGridSide = 9;

// The constructor does the whole walk and leaves the result in `Nodes`. Parents come before their
// children, and siblings keep their order.
class Survey {
public:
    explicit Survey(World& world) {
        for (const Canvas* canvas : world.Get<Canvases>().All())
            if (Canvas::RootOf(canvas->GetNode()) == canvas)
                VisitCanvas(canvas->GetNode(), {{0, 0}, world.ScreenSize()});
    }

    std::vector<UiNode> Nodes;

private:
    void VisitCanvas(Node& canvas, const Rect& screen) {
        const std::string path = canvas.Path();
        // Drops the first name of the canvas's path: "Popups/Settings" gives its children the
        // prefix "Settings", and a path without a slash gives none.
        const auto afterLayer = path.find('/');
        for (const auto& child : canvas.Children())
            Visit(*child, afterLayer == std::string::npos ? "" : path.substr(afterLayer + 1), screen, 1);
    }

    // Path, clip and opacity are passed by value, so what a node changes reaches its descendants
    // but not its siblings.
    void Visit(Node& node, std::string path, Rect clip, float opacity) {
        if (!node.IsActive())
            return;
        const Rect bounds = ScreenRect(node);
        for (const auto& component : node.Components()) {
            if (const auto* element = dynamic_cast<CanvasElement*>(component.get()); element && element->IsEnabled()) {
                // Opacities multiply on the way down: 0.1 inside 0.05 makes 0.005, which is below
                // the limit, and the whole branch is left out.
                opacity *= element->GroupOpacity();
                clip = element->Clips() ? clip.Intersection(bounds) : clip;
            }
        }
        if (opacity < FaintestVisible)
            return;

        UiNode found{&node, {}, bounds, bounds.Intersection(clip)};
        const std::string name = !node.Name().empty() ? node.Name()
                                 : found.IsButton()   ? "button"
                                 : found.Label()      ? "text"
                                                      : "";
        if (!name.empty()) {
            // The path is settled before the node is known to show. A clipped node is not listed,
            // yet it uses up its number, and its children still carry its name, as they may lie
            // outside its bounds and be visible.
            found.Path = path = Unique(path.empty() ? name : path + '/' + name);
            if (!found.Shown.IsEmpty())
                Nodes.push_back(std::move(found));
        }
        for (const auto& child : node.Children())
            Visit(*child, path, clip, opacity);
    }

    std::string Unique(const std::string& path) {
        // The second "list/row" becomes "list/row#2", and its children count afresh below that.
        // Inactive nodes are not counted, so a number can shift when a sibling appears or goes.
        const int count = ++_counts[path];
        return count == 1 ? path : fmt::format("{}#{}", path, count);
    }

    std::map<std::string, int> _counts;
};

bool EndsWithPath(std::string_view whole, std::string_view end) {
    // The match must start at a whole name: "close" fits "Settings/close" but not
    // "Settings/enclose". Comparing the sizes first keeps the index from falling before the start.
    return whole.ends_with(end) && (whole.size() == end.size() || whole[whole.size() - end.size() - 1] == '/');
}

bool HasNamesInOrder(std::string_view whole, std::string_view path) {
    const auto wanted = Split(path, "/");
    auto next = wanted.begin();
    for (std::string_view name : Split(whole, "/"))
        next += next != wanted.end() && name == *next;
    // Finding all names is not enough: "Settings/close" occurs in order in "Settings/close/icon"
    // too, but the last name has to end the path.
    return !wanted.empty() && next == wanted.end() && EndsWithPath(whole, wanted.back());
}

} // namespace

Label* UiNode::Label() const {
    auto* label = Node->Get<Engine::Label>();
    return label && label->IsEnabled() && label->Alpha() >= FaintestVisible && !label->Text().empty() ? label : nullptr;
}

bool UiNode::IsButton() const {
    return Node->Get<Control>() != nullptr;
}

std::vector<UiNode> SurveyUi(World& world) {
    // Layout still in the queue is done first, so that the walk reads current rectangles.
    world.Get<LayoutQueue>().Flush();
    return Survey(world).Nodes;
}

std::vector<UiNode> MatchUi(World& world, std::string_view path) {
    const std::vector<UiNode> all = SurveyUi(world);
    std::vector<UiNode> matches;
    // The looser test runs only when the strict one found nothing, so a full ending is not made
    // ambiguous by looser matches.
    for (auto isMatch : {EndsWithPath, HasNamesInOrder})
        if (matches.empty())
            std::ranges::copy_if(all, std::back_inserter(matches),
                                 [&](const UiNode& ui) { return isMatch(ui.Path, path); });
    return matches;
}

UiNode FindUi(World& world, std::string_view path) {
    std::vector<UiNode> matches = MatchUi(world, path);
    if (matches.empty())
        throw DriverError(fmt::format("nothing visible is named {}", path));
    if (matches.size() == 1)
        return matches.front();
    // Written before the list is thinned out, because afterwards there may be no second match to
    // name. The same text serves when none or several can be tapped.
    const auto error = fmt::format("{} could be {} or {}", path, matches[0].Path, matches[1].Path);
    std::erase_if(matches, [](const UiNode& match) { return !FindTapPoint(*match.Node); });
    if (matches.size() != 1)
        throw DriverError(error);
    return matches.front();
}

std::vector<UiNode> TappableButtons(World& world) {
    std::vector<UiNode> buttons = SurveyUi(world);
    std::erase_if(buttons, [](const UiNode& ui) { return !ui.IsButton() || !FindTapPoint(*ui.Node); });
    return buttons;
}

Node* HitThroughHoles(World& world, Vec2 point) {
    const auto& router = world.Get<PointerRouter>();
    Node* hit = router.HitTest(point);
    const auto* shade = hit ? hit->Get<TutorialShade>() : nullptr;
    // Only where the shade has a hole is the test repeated with the shade passed along; elsewhere
    // the shade itself is the hit and blocks what lies below.
    return shade && shade->HoleAt(point) ? router.HitTest(point, hit) : hit;
}

bool TapReaches(const Node& node, Vec2 point) {
    World& world = node.GetWorld();
    const Node* target = HitThroughHoles(world, point);
    // A hit on a button's label or icon counts for the nearest ancestor that handles presses.
    while (target && !target->Get<IPressHandler>())
        target = target->Parent();
    if (!target || !Rect{{0, 0}, world.ScreenSize()}.Contains(point))
        return false;
    const auto* control = target->Get<Control>();
    // A control has to be the target itself, so a button nested in it does not count. For a plain
    // node, such as a window, any press handler within it will do.
    const bool isMeant = node.Get<Control>() ? target == &node : target->IsWithin(node);
    return isMeant && (!control || control->AnswersInput());
}

std::optional<Vec2> FindTapPoint(const Node& node) {
    // Cut to the screen first, so the middle is that of the part on it: a node from -100 to 300
    // across is tried at 150, not at 100.
    const Rect area = ScreenRect(node).Intersection({{0, 0}, node.GetWorld().ScreenSize()});
    if (TapReaches(node, area.Center()))
        return area.Center();
    // Tries the centres of a 9 by 9 grid, row by row, for nodes whose middle is covered. The
    // points run from 0.5/9 to 8.5/9 of each side, so the very edge is not tried, and an opening
    // narrower than a cell can be missed.
    for (int cell = 0; cell < TapGridSide * TapGridSide; ++cell) {
        const Vec2 point = area.PointAt((Vec2{cell % TapGridSide, cell / TapGridSide} + 0.5f) / float(TapGridSide));
        if (TapReaches(node, point))
            return point;
    }
    return std::nullopt;
}

} // namespace Corvantis::Tessary
