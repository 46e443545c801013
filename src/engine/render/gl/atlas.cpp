#include "engine/render/gl/atlas.h"

#include <algorithm>
#include <cstring>

namespace Engine::Gl {
namespace {

/// Just short of a power of two, whose rows would all compete for the same cache lines in a software renderer.
constexpr int PageSide = 4032;
constexpr int MipLevels = 4;
/// Cells lie on a grid of the coarsest level's texels, so no level mixes two pictures.
constexpr int CellGrid = 1 << (MipLevels - 1);
constexpr int Gutter = CellGrid / 2;
constexpr int LargestSharedArea = 1100 * 700;
constexpr size_t Channels = 4;

int LargestPageSide() {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    return std::min(limit, PageSide);
}

/// A picture with its edge pixels repeated around it, so that filtering at the edge sees nothing else.
class Cell {
public:
    explicit Cell(const Picture& picture) : _size((picture.Size() + 2 * Gutter + CellGrid - 1) / CellGrid * CellGrid) {
        const glm::ivec2 inner = picture.Size();
        const Pixels source = picture.Decode();
        _pixels.resize(Channels * _size.x * _size.y);
        for (int y = 0; y < _size.y; ++y) {
            const std::uint8_t* from = &source[Channels * inner.x * std::clamp(y - Gutter, 0, inner.y - 1)];
            std::uint8_t* to = &_pixels[Channels * _size.x * y];
            for (int x = 0; x < Gutter; ++x)
                std::memcpy(to + Channels * x, from, Channels);
            std::memcpy(to + Channels * Gutter, from, Channels * inner.x);
            for (int x = Gutter + inner.x; x < _size.x; ++x)
                std::memcpy(to + Channels * x, from + Channels * (inner.x - 1), Channels);
        }
    }

    glm::ivec2 Size() const { return _size; }

    /// Only this cell's share of each level is made; asking OpenGL would redo the whole page.
    void WriteLevels(const Texture& texture, glm::ivec2 corner) && {
        for (int level = 0; level < MipLevels; ++level) {
            if (level > 0)
                Halve();
            texture.Write(corner >> level, _size, _pixels.data(), level);
        }
    }

private:
    void Halve() {
        const size_t row = Channels * _size.x;
        _size /= 2;
        std::uint8_t* to = _pixels.data();
        for (int y = 0; y < _size.y; ++y) {
            const std::uint8_t* from = _pixels.data() + 2 * row * y;
            for (const std::uint8_t* end = from + row; from != end; from += 2 * Channels)
                for (size_t i = 0; i < Channels; ++i)
                    *to++ = (from[i] + from[i + Channels] + from[i + row] + from[i + row + Channels] + 2) / 4;
        }
    }

    glm::ivec2 _size;
    Pixels _pixels;
};

} // namespace

Atlas::Atlas() : _page(glm::ivec2(LargestPageSide()), GL_RGBA8, MipLevels) {}

void Atlas::BeginFrame() {
    // A single frame that overfills a fresh page keeps its extra textures; starting afresh would only repeat that.
    _isFresh = std::exchange(_isFull, false) && !_isFresh;
    if (_isFresh) {
        _shelves.clear();
        _entries.clear();
    }
    std::erase_if(_entries, [](const auto& entry) { return entry.second.Source.expired(); });
}

const Atlas::Place& Atlas::Find(const std::shared_ptr<const Picture>& picture) {
    auto entry = _entries.find(picture.get());
    if (entry == _entries.end())
        entry = _entries.emplace(picture.get(), Upload(picture)).first;
    return entry->second.Where;
}

Atlas::Entry Atlas::Upload(const std::shared_ptr<const Picture>& picture) {
    const glm::ivec2 size = picture->Size();
    Cell cell(*picture);
    Entry entry{.Source = picture};

    std::optional<glm::ivec2> corner;
    if (size.x * size.y <= LargestSharedArea && cell.Size().x <= _page.Size().x)
        corner = Allocate(cell.Size());
    if (!corner) {
        entry.OwnTexture.emplace(cell.Size(), GL_RGBA8, MipLevels);
        corner.emplace(0);
    }

    const Texture& texture = entry.OwnTexture ? *entry.OwnTexture : _page;
    std::move(cell).WriteLevels(texture, *corner);

    const glm::vec2 topLeft = *corner + Gutter;
    const glm::vec2 extent = texture.Size();
    entry.Where = {texture.Id(), (topLeft + glm::vec2(0, size.y)) / extent, (topLeft + glm::vec2(size.x, 0)) / extent,
                   ++_uploadCount};
    return entry;
}

std::optional<glm::ivec2> Atlas::Allocate(glm::ivec2 size) {
    auto shelf = std::ranges::find_if(_shelves, [&](const Shelf& each) {
        const bool isSnug = size.y <= each.Height && each.Height <= size.y + size.y / 2;
        return isSnug && each.Used + size.x <= _page.Size().x;
    });
    if (shelf == _shelves.end()) {
        const int top = _shelves.empty() ? 0 : _shelves.back().Top + _shelves.back().Height;
        if (top + size.y > _page.Size().y) {
            _isFull = true;
            return {};
        }
        shelf = _shelves.insert(shelf, {top, size.y, 0});
    }
    return glm::ivec2(std::exchange(shelf->Used, shelf->Used + size.x), shelf->Top);
}

} // namespace Engine::Gl
