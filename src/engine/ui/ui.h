// Sets a world up for UI.
#pragma once

namespace Engine {

class World;

/// Starts input, layout and pointer events, and names the UI's components for templates.
void StartUi(World& world);

} // namespace Engine
