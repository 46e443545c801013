// Renders frames without a window.
#pragma once

#include "engine/assets/picture.h"

#include <filesystem>
#include <memory>

namespace Engine {

class DrawQueue;

/// The graphics context is made by the first shot, so a run that takes none needs no OpenGL. Failures throw
/// `std::runtime_error`.
class Screenshots {
public:
    Screenshots();
    ~Screenshots();

    /// Returns when the frame has been drawn.
    void Render(const DrawQueue& queue, glm::ivec2 size);
    Pixels Take(const DrawQueue& queue, glm::ivec2 size);
    void Save(const DrawQueue& queue, glm::ivec2 size, const std::filesystem::path& png);

    /// Of the last frame.
    int DrawCalls() const;
    std::size_t Triangles() const;

private:
    struct Studio;
    std::unique_ptr<Studio> _studio;
};

} // namespace Engine
