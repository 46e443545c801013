// A picture being baked.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Bake {

class Canvas {
public:
    /// Starts transparent.
    explicit Canvas(glm::ivec2 size);

    /// The colour's channels run from 0 to 1 and are premultiplied.
    void SetPixel(glm::ivec2 at, glm::vec4 color);
    /// Stretches a drawing over the whole canvas. Throws `std::runtime_error` when it is no valid SVG.
    void DrawSvg(const std::string& svg);
    std::string ToPng();

private:
    glm::ivec2 _size;
    std::vector<std::uint32_t> _pixels;
};

} // namespace Bake
