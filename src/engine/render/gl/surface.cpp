#include "engine/render/gl/surface.h"

#include <SDL.h>
#include <malloc.h>

#include <stdexcept>
#include <string>

namespace Engine::Gl {
namespace {

/// A software renderer frees and takes back megabytes every frame; handing them to the system each time makes it three
/// times slower.
void KeepFreedMemory() {
    constexpr int Mebibyte = 1 << 20;
    mallopt(M_TRIM_THRESHOLD, 256 * Mebibyte);
    mallopt(M_MMAP_THRESHOLD, 32 * Mebibyte);
}

/// Finding no display, SDL falls back on a driver that shows nothing, unless it was asked for that by name.
bool FellBackOnNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return (driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted);
}

} // namespace

VideoSystem::VideoSystem(Output output) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return;

    KeepFreedMemory();
    if (output == Output::Offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else if (!SDL_getenv("XDG_RUNTIME_DIR") && !SDL_getenv("WAYLAND_DISPLAY")) {
        // Asking for Wayland would only add its library's complaint to ours.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm", SDL_HINT_DEFAULT);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || FellBackOnNoDisplay()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("There is no display to open a window on.");
    }
}

Surface::Surface(const VideoSystem&, const char* title, glm::ivec2 size, unsigned windowFlags)
    : _window(nullptr, SDL_DestroyWindow), _context(nullptr, SDL_GL_DeleteContext) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_LoadLibrary(nullptr);

    _window.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_OPENGL | windowFlags));
    if (_window)
        _context.reset(SDL_GL_CreateContext(_window.get()));
    if (!_context)
        throw std::runtime_error(std::string("OpenGL ES 3 is not available (") + SDL_GetError() + ").");
}

} // namespace Engine::Gl
