// Pictures and the sprites that show them.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Four bytes a pixel in the order red, green, blue, alpha; alpha premultiplied; the top row first.
using Pixels = std::vector<std::uint8_t>;

/// A rectangle of pixels that never changes. Its size is known at once, so layout never pays for decoding.
class Picture {
public:
    /// `source` is called whenever the pixels are wanted.
    Picture(glm::ivec2 size, std::function<Pixels()> source);

    /// Reads only the size of a PNG file. Throws `std::runtime_error` when the file is no PNG.
    static std::shared_ptr<const Picture> FromFile(const std::filesystem::path& png);
    /// Decodes a PNG or JPEG from outside the game. Empty when the bytes are no picture, or an unreasonably large one.
    /// Given `again`, which answers the same bytes whenever the pixels are wanted, the picture keeps none of its own.
    static std::shared_ptr<const Picture> FromBytes(std::string_view encoded, std::function<std::string()> again = {});
    static std::shared_ptr<const Picture> FromPixels(glm::ivec2 size, Pixels pixels);

    glm::ivec2 Size() const { return _size; }

    /// Decodes on every call and keeps nothing: whoever uploads the pixels remembers the upload.
    Pixels Decode() const;

private:
    glm::ivec2 _size;
    std::function<Pixels()> _source;
};

/// The margins of a sprite that keep their size when it is stretched, in design units.
struct SliceBorder {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool operator==(const SliceBorder&) const = default;
};

/// A picture as the interface shows it.
struct Sprite {
    std::shared_ptr<const Picture> picture;
    SliceBorder border;
    /// Pixels of the picture per design unit.
    float density = 1;

    /// In design units.
    glm::vec2 Size() const { return glm::vec2(picture->Size()) / density; }
    bool IsSliced() const { return border != SliceBorder{}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

/// A sprite of downloaded bytes; empty when they are no picture.
SpritePtr SpriteFromBytes(std::string_view encoded, std::function<std::string()> again = {});

} // namespace Engine
