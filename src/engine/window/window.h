// The desktop window that stands in for a phone's screen, and the loop that runs a world in it.
#pragma once

#include "engine/math/vector.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {

class Picture;
class World;

class Window {
public:
    /// Without a size it is a portrait window that fits the display. Throws `std::runtime_error` with one sentence for
    /// the player when there is no display or no OpenGL.
    Window(const std::string& title, std::optional<glm::ivec2> size);
    ~Window();

    /// The pixels that the game gets at present.
    Vec2 ScreenSize() const;

    void SetIcon(const Picture& icon);
    /// Waits until the player has read it.
    void ShowWarning(const std::string& title, const std::string& text);

    /// Feeds, steps and shows the world sixty times a second, until it quits or the window is closed.
    void Run(World& world);

private:
    class Display;
    class Loop;

    std::unique_ptr<Display> _display;
};

/// Tells the player in a box of the system's own, and returns once they have closed it. False when the system has no
/// box to show, as without a display, so whatever must be said should also be printed.
bool ShowErrorBox(const std::string& title, const std::string& text);

} // namespace Engine
