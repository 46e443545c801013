// An orthographic camera, and the conversions between the world and what it sees.
#pragma once

#include "engine/camera/ray.h"
#include "engine/scene/fields.h"

namespace Engine {

/// A filter over the finished picture of the meshes. Without one, their edges are multisampled instead.
enum class AntialiasingMode { None, FastApproximate };

/// Looks along its node's +z, with +y up, and fills the screen. Screen points are pixels and viewport points are
/// fractions, both from the bottom left; their z is the depth in front of the camera, in world units.
class Camera final : public Component {
public:
    static constexpr float NearClipPlane = 0.3f;
    static constexpr float FarClipPlane = 200;

    /// The camera that draws the world: the one enabled last, or null.
    static Camera* Main(World& world);

    /// Half the height of what it sees, in world units.
    float OrthographicSize() const { return _size; }
    void SetOrthographicSize(float size) { _size = size; }
    /// Half the width and half the height of what it sees.
    Vec2 HalfExtent() const;
    AntialiasingMode Antialiasing() const { return _antialiasing; }
    void SetAntialiasing(AntialiasingMode mode) { _antialiasing = mode; }

    /// Into the camera's own space: x to the right, y up, z the depth.
    Mat4 WorldToView() const;
    Mat4 WorldToScreen() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
    Vec2 ViewportToScreenPoint(Vec2 viewport) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vec2 screen) const;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Param<float> _size{this, "size", 40};
    AntialiasingMode _antialiasing = AntialiasingMode::None;
};

} // namespace Engine
