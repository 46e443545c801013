// A system window, real or offscreen, with an OpenGL ES 3 context that is current for as long as it lives.
#pragma once

#include <glm/vec2.hpp>

#include <memory>

struct SDL_Window;

namespace Engine::Gl {

/// Opens the video system, or throws one sentence for the player when there is no display. It stays open, and the
/// driver loaded, until the process ends: a driver leaks each time that it is unloaded.
class VideoSystem {
public:
    enum class Output { Display, Offscreen };

    explicit VideoSystem(Output output);
};

class Surface {
public:
    /// Throws one sentence for the player when OpenGL ES 3 cannot be had.
    Surface(const VideoSystem& video, const char* title, glm::ivec2 size, unsigned windowFlags);

    SDL_Window* Window() const { return _window.get(); }

private:
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
};

} // namespace Engine::Gl
