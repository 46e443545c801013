// The top of a tree of UI. It sizes itself to the screen and draws what is below it.
#pragma once

#include "engine/render/draw_queue.h"
#include "engine/scene/fields.h"

#include <optional>

namespace Engine {

class Camera;

enum class RenderMode {
    Overlay, ///< World units are pixels.
    Camera,  ///< A plane that faces the camera and fills its view.
};

/// A canvas below another one is placed like any node, and only has its own place in the draw order.
class Canvas final : public Component, public IDrawable {
public:
    static constexpr float DesignWidth = 1080;

    explicit Canvas(int sortOrder = DrawOrder::Screens) : _sortOrder(this, "sortOrder", sortOrder) {}

    /// The outermost canvas at or above the node, or null.
    static Canvas* RootOf(const Node& node);

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);
    /// A canvas is `DesignWidth` wide, unless that would make it lower than this: then it is wider. 0 never widens it.
    void SetMinHeight(float height);

    RenderMode Mode() const { return GetCamera() ? RenderMode::Camera : RenderMode::Overlay; }
    /// Null for an overlay.
    Camera* GetCamera() const;
    void SetCamera(Camera* camera, float planeDistance = 20);
    /// Follows the screen and the camera now, and not only as the frame settles.
    void Fit();

    /// Pixels to a canvas unit.
    float ScaleFactor() const;
    Mat4 WorldToScreen() const;

    void Draw(DrawList& list) override;
    /// The node of the topmost element that takes the pointer there, or null.
    Node* HitTest(Vec2 screenPoint, const Node* ignored) const;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate(float) override { Fit(); }
    void Enlist();

    Param<int> _sortOrder;
    Param<float> _minHeight{this, "minHeight", 1920};
    Handle<Component> _camera;
    float _planeDistance = 0;
};

/// The system that knows every enabled canvas.
class Canvases {
public:
    /// Back to front.
    const std::vector<Canvas*>& All() const { return _canvases; }

private:
    friend class Canvas;

    std::vector<Canvas*> _canvases;
};

// Between the screen's pixels and a node on a canvas of either mode.

Vec2 ScreenPosition(const Node& node);
Vec2 LocalToScreen(const Node& node, Vec2 local);
/// None when the node is scaled to nothing.
std::optional<Vec2> ScreenToLocal(const Node& node, Vec2 screenPoint);
/// The point of the node's plane that shows at `screenPoint`, in world space.
Vec3 ScreenToWorld(const Node& node, Vec2 screenPoint);
/// The bounds of the node's rectangle.
Rect ScreenRect(const Node& node);
/// The bounds of what the node and those below it draw, as far as the masks among them let it show. Empty when
/// nothing shows.
Rect DrawnBounds(Node& node);

} // namespace Engine
