// Fits a canvas to the screen, draws its tree, and finds what lies under the pointer.
#include "engine/ui/canvas.h"

#include "engine/camera/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"

#include <algorithm>
#include <ranges>

namespace Engine {
namespace {

/// What the elements of one node do to the tree below it.
struct Group {
    float Opacity = 1;
    bool TakesPointer = true;
    bool Clips = false;
};

void ForEachElement(const Node& node, auto action) {
    for (std::size_t index = 0; index < node.Components().size(); ++index)
        if (Component& component = *node.Components()[index]; component.IsActiveAndEnabled())
            if (auto* element = dynamic_cast<CanvasElement*>(&component))
                action(*element);
}

Group GroupOf(const Node& node) {
    Group group;
    ForEachElement(node, [&](const CanvasElement& element) {
        // Several elements on one node add up: two opacities of 0.5 make 0.25, one refusal closes
        // the subtree to the pointer, and one clipping element is enough.
        group.Opacity *= element.GroupOpacity();
        group.TakesPointer &= element.GroupTakesPointer();
        group.Clips |= element.Clips();
    });
    return group;
}

// A nested canvas starts its own walk at its own node, so it has to collect here what the nodes
// above it set.
Group GroupAbove(const Node& node) {
    Group total;
    for (const Node* above = node.Parent(); above; above = above->Parent()) {
        const Group group = GroupOf(*above);
        total.Opacity *= group.Opacity;
        total.TakesPointer &= group.TakesPointer;
    }
    return total;
}

bool IsPartOfParentsCanvas(const Node& node) {
    if (!node.IsActive())
        return false;
    const Canvas* own = node.Get<Canvas>();
    // An enabled canvas is drawn and tested on its own account, so the walk of its parent leaves
    // it out. A disabled one is walked like a plain node.
    return !own || !own->IsEnabled();
}

Mat4 WorldToScreenOf(const Node& node) {
    if (const Canvas* canvas = Canvas::RootOf(node))
        return canvas->WorldToScreen();
    const Camera* camera = Camera::Main(node.GetWorld());
    return camera ? camera->WorldToScreen() : Mat4{1};
}

// Only the plane is inverted, so a depth scale of 0 does no harm.
std::optional<Vec2> Unproject(const Mat4& localToScreen, Vec2 screenPoint) {
    constexpr float SmallestArea = 1e-12f;
    const glm::mat2 plane{Vec2{localToScreen[0]}, Vec2{localToScreen[1]}};
    // A plane seen edge-on or scaled to nothing has no usable inverse, so there is no point to
    // give.
    if (std::abs(glm::determinant(plane)) < SmallestArea)
        return std::nullopt;
    return glm::inverse(plane) * (screenPoint - Vec2{localToScreen[3]});
}

void DrawTree(const Node& node, DrawList& list, const Mat4& worldToScreen, float opacity) {
    const Group group = GroupOf(node);
    opacity *= group.Opacity;
    // Nothing below can show, as opacity is only multiplied on the way down. Leaving before the
    // clip is pushed keeps pushes and pops paired.
    if (opacity <= 0)
        return;
    // Must come before the clip, whose rectangle is in the node's own space. Each child then sets
    // its own transform.
    list.SetTransform(worldToScreen * node.LocalToWorld());
    if (group.Clips)
        list.PushClip(node.LocalRect());
    ForEachElement(node, [&](CanvasElement& element) { element.Draw(list, opacity); });
    for (const auto& child : node.Children())
        if (IsPartOfParentsCanvas(*child))
            DrawTree(*child, list, worldToScreen, opacity);
    if (group.Clips)
        list.PopClip();
}

Node* HitTree(Node& node, const Mat4& worldToScreen, Vec2 screenPoint, const Node* ignored) {
    const Group group = GroupOf(node);
    const std::optional<Vec2> point = Unproject(worldToScreen * node.LocalToWorld(), screenPoint);
    // A closed group, or a point outside a clipping rectangle, rules out the whole subtree. So
    // does `ignored`, which lets what lies beneath it be found.
    if (&node == ignored || !point || !group.TakesPointer || (group.Clips && !node.LocalRect().Contains(*point)))
        return nullptr;
    // Last child first, the reverse of the drawing order, so the topmost hit wins. The node's own
    // elements are drawn under its children and so are tried after them.
    for (const auto& child : node.Children() | std::views::reverse)
        if (IsPartOfParentsCanvas(*child))
            if (Node* hit = HitTree(*child, worldToScreen, screenPoint, ignored))
                return hit;
    // While something is ignored, a blocker is no hit itself, though its children, already tried,
    // can be.
    if (ignored && node.Get<Blocker>())
        return nullptr;
    bool isHit = false;
    ForEachElement(node, [&](const CanvasElement& element) { isHit |= element.TakesPointer(*point); });
    return isHit ? &node : nullptr;
}

} // namespace

Canvas* Canvas::RootOf(const Node& node) {
    Canvas* outermost = nullptr;
    for (const Node* at = &node; at; at = at->Parent())
        if (auto* canvas = at->Get<Canvas>())
            outermost = canvas;
    return outermost;
}

void Canvas::SetSortOrder(int order) {
    _sortOrder = order;
    // The order is the sort key of both lists, so the canvas is taken out and put back at its new
    // place. A disabled one is placed when `OnEnabled` enlists it.
    if (IsActiveAndEnabled()) {
        OnDisabled();
        Enlist();
    }
}

void Canvas::SetMinHeight(float height) {
    _minHeight = height;
    Fit();
}

Camera* Canvas::GetCamera() const {
    const Canvas* root = RootOf(GetNode());
    return root ? static_cast<Camera*>(root->_camera.Get()) : nullptr;
}

void Canvas::SetCamera(Camera* camera, float planeDistance) {
    _camera = Handle<Component>(camera);
    _planeDistance = planeDistance;
    WantLateUpdate(camera != nullptr);
    Fit();
}

void Canvas::Fit() {
    Node& node = GetNode();
    // Only the root is fitted to the screen; a nested canvas keeps its place within its parent.
    if (RootOf(node) != this)
        return;
    const Vec2 screen = GetWorld().ScreenSize();
    const float pixelsPerUnit = ScaleFactor();
    node.SetPivot(Vec2{0.5f});
    node.SetSize(screen / pixelsPerUnit);
    if (const Camera* camera = GetCamera()) {
        const Node& eye = camera->GetNode();
        node.SetWorldRotation(eye.WorldRotation());
        node.SetWorldPosition(eye.WorldPosition() + eye.WorldRotation() * Vec3{0, 0, _planeDistance});
        // The view is 2 * OrthographicSize world units high, and this scale makes the canvas fill
        // it. With a size of 5, 1000 pixels and 2 pixels per unit, the canvas is 500 units high,
        // the scale is 0.02, and 500 * 0.02 is 10.
        node.SetLocalScale(pixelsPerUnit * 2 * camera->OrthographicSize() / screen.y);
    } else {
        // Without a camera one world unit is one pixel, and the canvas is centred on the screen.
        node.SetWorldRotation(NoRotation);
        node.SetWorldPosition({screen / 2.0f, 0});
        node.SetLocalScale(pixelsPerUnit);
    }
}

float Canvas::ScaleFactor() const {
    const Vec2 screen = GetWorld().ScreenSize();
    const Canvas* root = RootOf(GetNode());
    const float minHeight = root ? *root->_minHeight : 0;
    // The smaller factor keeps the canvas at least `minHeight` units high: 500 pixels with a
    // minimum of 1000 allow at most 0.5. A minimum of 0 leaves the width alone to decide.
    return minHeight > 0 ? std::min(screen.x / DesignWidth, screen.y / minHeight) : screen.x / DesignWidth;
}

// In either mode the root fills the screen, so its own pose says where the world's points show.
Mat4 Canvas::WorldToScreen() const {
    const Canvas* root = RootOf(GetNode());
    Mat4 canvasToScreen{ScaleFactor()};
    // Puts the middle of the canvas at the middle of the screen. It also sets the last element to
    // 1, which the constructor had filled with the scale factor.
    canvasToScreen[3] = {GetWorld().ScreenSize() / 2.0f, 0, 1};
    return canvasToScreen * glm::inverse((root ? root : this)->GetNode().LocalToWorld());
}

void Canvas::Draw(DrawList& list) {
    DrawTree(GetNode(), list, WorldToScreen(), GroupAbove(GetNode()).Opacity);
}

Node* Canvas::HitTest(Vec2 screenPoint, const Node* ignored) const {
    if (!GroupAbove(GetNode()).TakesPointer || (ignored && GetNode().IsWithin(*ignored)))
        return nullptr;
    return HitTree(GetNode(), WorldToScreen(), screenPoint, ignored);
}

void Canvas::OnEnabled() {
    Enlist();
    GetWorld().ScreenChanged.Add(WhileEnabled(), this, &Canvas::Fit);
    Fit();
}

void Canvas::OnDisabled() {
    std::erase(GetWorld().Get<Canvases>()._canvases, this);
    GetWorld().Get<DrawQueue>().Remove(*this);
}

void Canvas::Enlist() {
    auto& canvases = GetWorld().Get<Canvases>()._canvases;
    // The upper bound puts a canvas after those of equal order, so the list stays sorted and among
    // equals the one enlisted last comes last.
    canvases.insert(std::ranges::upper_bound(canvases, SortOrder(), {}, &Canvas::SortOrder), this);
    GetWorld().Get<DrawQueue>().Add(*this, _sortOrder);
}

Vec2 ScreenPosition(const Node& node) {
    return LocalToScreen(node, {0, 0});
}

Vec2 LocalToScreen(const Node& node, Vec2 local) {
    return WorldToScreenOf(node) * Vec4{node.TransformPoint({local, 0}), 1};
}

std::optional<Vec2> ScreenToLocal(const Node& node, Vec2 screenPoint) {
    return Unproject(WorldToScreenOf(node) * node.LocalToWorld(), screenPoint);
}

Vec3 ScreenToWorld(const Node& node, Vec2 screenPoint) {
    const Mat4 worldToScreen = WorldToScreenOf(node);
    // A screen point has no depth of its own, so the node's is used and the result lies level with
    // the node.
    const float depth = (worldToScreen * Vec4{node.WorldPosition(), 1}).z;
    return glm::inverse(worldToScreen) * Vec4{screenPoint, depth, 1};
}

Rect ScreenRect(const Node& node) {
    const Mat4 worldToScreen = WorldToScreenOf(node);
    constexpr float Far = std::numeric_limits<float>::max();
    // Starts inside out, so that the first corner sets both ends.
    Rect bounds{Vec2{Far}, Vec2{-Far}};
    for (Vec3 corner : node.WorldCorners()) {
        const Vec2 point = worldToScreen * Vec4{corner, 1};
        bounds = {glm::min(bounds.Min, point), glm::max(bounds.Max, point)};
    }
    return bounds;
}

Rect DrawnBounds(Node& node) {
    const auto clips = [](const Node& each) {
        return std::ranges::any_of(each.Components(), [](const std::shared_ptr<Component>& component) {
            const auto* element = dynamic_cast<const CanvasElement*>(component.get());
            return element && element->Clips();
        });
    };
    std::optional<Rect> bounds;
    for (const Graphic* graphic : node.GetAllInChildren<Graphic>()) {
        const Node& drawn = graphic->GetNode();
        if (!drawn.IsActive() || graphic->Alpha() == 0)
            continue;
        Rect rect = ScreenRect(drawn);
        // Goes up to `node` itself and no further, so what clips above it does not narrow the
        // result.
        for (const Node* above = &drawn; above && above != node.Parent(); above = above->Parent())
            if (clips(*above))
                rect = rect.Intersection(ScreenRect(*above));
        if (!rect.IsEmpty())
            bounds = bounds ? bounds->Union(rect) : rect;
    }
    return bounds.value_or(Rect{});
}

} // namespace Engine
