/*
 * Draws frames in a hidden window and hands them back as pixels or a PNG file. Saving takes the
 * pixels, and taking them renders first, so each call draws its frame anew. The first render
 * creates the context and renderer, which later ones reuse.
 */
#include "engine/render/screenshots.h"

#include "engine/render/gl/renderer.h"
#include "engine/render/gl/surface.h"

#include <SDL_image.h>

#include <stdexcept>

namespace Engine {
namespace {

constexpr int Channels = 4;

} // namespace

// The order of members matters: the renderer makes OpenGL objects as it is built and deletes them
// as it goes, so the context must come before it and outlast it.
struct Screenshots::Studio {
    Gl::VideoSystem Video{Gl::VideoSystem::Output::Offscreen};
    Gl::Surface Surface{Video, "", {1, 1}, SDL_WINDOW_HIDDEN};
    Gl::Renderer Renderer;
};

Screenshots::Screenshots() = default;
Screenshots::~Screenshots() = default;

void Screenshots::Render(const DrawQueue& queue, glm::ivec2 size) {
    if (!_studio)
        _studio = std::make_unique<Studio>();
    _studio->Renderer.Render(queue, size).Bind();
    glFinish();
}

Pixels Screenshots::Take(const DrawQueue& queue, glm::ivec2 size) {
    Render(queue, size);
    const size_t row = static_cast<size_t>(Channels) * size.x;
    Pixels pixels(row * size.y);
    // OpenGL counts rows from the bottom and the result starts at the top: with a height of 3, row
    // 0 is read from row 2.
    for (int y = 0; y < size.y; ++y)
        glReadPixels(0, size.y - 1 - y, size.x, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixels[row * y]);
    for (size_t alpha = Channels - 1; alpha < pixels.size(); alpha += Channels)
        pixels[alpha] = 255;
    return pixels;
}

void Screenshots::Save(const DrawQueue& queue, glm::ivec2 size, const std::filesystem::path& png) {
    Pixels pixels = Take(queue, size);
    // The surface borrows the pixels without copying, so they must outlive it.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 8 * Channels, Channels * size.x,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), png.c_str()) != 0)
        throw std::runtime_error("The picture " + png.string() + " cannot be written: " + SDL_GetError());
}

int Screenshots::DrawCalls() const {
    // Before the first shot there is no renderer to ask, and the count is zero.
    return _studio ? _studio->Renderer.Drawn().Calls : 0;
}

std::size_t Screenshots::Triangles() const {
    return _studio ? _studio->Renderer.Drawn().Triangles : 0;
}

} // namespace Engine
