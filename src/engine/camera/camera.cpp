/*
 * Converts points between the world, the screen's pixels and its fractions for an orthographic
 * camera, and keeps track of which cameras are enabled. Each conversion is worked out anew from
 * the node's position and rotation, the size and the current screen, so no result goes stale. The
 * enabled cameras stand in a list held by the world, and the last of them is the main one.
 */
#include "engine/camera/camera.h"

#include "engine/scene/world.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {
namespace {

struct EnabledCameras {
    std::vector<Camera*> InOrder;
};

} // namespace

Camera* Camera::Main(World& world) {
    const std::vector<Camera*>& cameras = world.Get<EnabledCameras>().InOrder;
    return cameras.empty() ? nullptr : cameras.back();
}

Vec2 Camera::HalfExtent() const {
    const Vec2 screen = GetWorld().ScreenSize();
    // On a 1920 by 1080 screen a size of 40 gives about 71.1 by 40.
    return Vec2{screen.x / screen.y, 1} * OrthographicSize();
}

Mat4 Camera::WorldToView() const {
    // The inverse of the node's placement: first move, then turn back. The conjugate inverts a
    // unit quaternion. The node's scale is left out.
    return glm::translate(glm::mat4_cast(glm::conjugate(GetNode().WorldRotation())), -GetNode().WorldPosition());
}

Mat4 Camera::WorldToScreen() const {
    const Vec2 centre = GetWorld().ScreenSize() / 2.0f;
    // Half the screen's height over half the visible height: 540 / 40 = 13.5 pixels per unit.
    // Depth is scaled by 1 and stays in world units.
    const float pixelsPerUnit = centre.y / OrthographicSize();
    return glm::scale(glm::translate(Mat4{1}, Vec3{centre, 0}), Vec3{pixelsPerUnit, pixelsPerUnit, 1}) * WorldToView();
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 screen = WorldToScreenPoint(world);
    return {ScreenToViewportPoint(screen), screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreen() * Vec4{world, 1};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 view{(Vec2{viewport} * 2.0f - 1.0f) * HalfExtent(), viewport.z};
    return GetNode().WorldPosition() + GetNode().WorldRotation() * view;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint({ScreenToViewportPoint(screen), screen.z});
}

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
    return screen / GetWorld().ScreenSize();
}

Vec2 Camera::ViewportToScreenPoint(Vec2 viewport) const {
    return viewport * GetWorld().ScreenSize();
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return {ScreenToWorldPoint({screen, NearClipPlane}), GetNode().WorldRotation() * Vec3{0, 0, 1}};
}

void Camera::OnEnabled() {
    GetWorld().Get<EnabledCameras>().InOrder.push_back(this);
}

void Camera::OnDisabled() {
    std::erase(GetWorld().Get<EnabledCameras>().InOrder, this);
}

} // namespace Engine
