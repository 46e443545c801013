// Keeps pictures on the graphics side. Small ones share one texture, so that a whole screen is a handful of draw calls.
#pragma once

#include "engine/assets/picture.h"
#include "engine/render/gl/objects.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine::Gl {

class Atlas {
public:
    struct Place {
        GLuint Texture;
        /// The texture coordinates of the picture's bottom left and top right corners.
        glm::vec2 BottomLeft;
        glm::vec2 TopRight;
        /// Unlike an address or a texture name, it is never given to another picture.
        std::uint32_t Serial;
    };

    Atlas();

    /// Drops what has died, and starts afresh once the shared texture is full. Earlier places are void after this.
    void BeginFrame();

    /// Uploads the picture if this is its first use.
    const Place& Find(const std::shared_ptr<const Picture>& picture);

private:
    struct Entry {
        std::weak_ptr<const Picture> Source;
        Place Where;
        std::optional<Texture> OwnTexture;
    };

    struct Shelf {
        int Top;
        int Height;
        int Used;
    };

    Entry Upload(const std::shared_ptr<const Picture>& picture);
    std::optional<glm::ivec2> Allocate(glm::ivec2 size);

    Texture _page;
    std::vector<Shelf> _shelves;
    std::unordered_map<const Picture*, Entry> _entries;
    std::uint32_t _uploadCount = 0;
    bool _isFull = false;
    bool _isFresh = true;
};

} // namespace Engine::Gl
