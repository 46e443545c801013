// Maps a UI element's position through a camera.
#pragma once

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"

namespace Corvantis::Tessary::UIPositionConverter {

/// The point of the element's own plane that shows where `camera` sees the element.
inline Engine::Vec3 ConvertToWorld(const Engine::Node& element, const Engine::Camera& camera) {
    return Engine::ScreenToWorld(element, camera.WorldToScreenPoint(element.WorldPosition()));
}

} // namespace Corvantis::Tessary::UIPositionConverter
