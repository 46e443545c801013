/*
 * Finds what to redraw by comparing a hash per tile with the last frame's. `BeginFrame` sets the
 * old hashes aside, `Add` mixes a fingerprint into the tiles it covers, and `EndFrame` unites the
 * tiles that differ with whatever `Touch` reported.
 */
#include "engine/render/damage_tracker.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace Engine {
namespace {

constexpr int TileSide = 32;

// The rotation makes order count, so two overlapping things that swap places change the hash.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t fingerprint) {
    constexpr std::uint64_t LargeOdd = 0x9E3779B97F4A7C15;
    return (std::rotl(hash, 29) ^ fingerprint) * LargeOdd + 1;
}

} // namespace

void DamageTracker::BeginFrame(glm::ivec2 screenSize) {
    _damage = {};
    if (std::exchange(_screenSize, screenSize) != screenSize) {
        // Rounds up: 33 pixels take two tiles.
        _tileCount = (screenSize + TileSide - 1) / TileSide;
        _tiles.resize(static_cast<size_t>(_tileCount.x) * _tileCount.y);
        _damage = {{0, 0}, screenSize};
    }
    // Copied after the resize, so both lists have the same length in `EndFrame`.
    _previousTiles = _tiles;
    std::ranges::fill(_tiles, 0);
}

void DamageTracker::Add(const Rect& bounds, std::uint64_t fingerprint) {
    const Vec2 count = _tileCount;
    // Clamping to the count, not to the last tile, leaves an empty range for things off the
    // screen.
    const glm::ivec2 first = glm::clamp(glm::floor(bounds.Min / Vec2(TileSide)), Vec2(0), count);
    const glm::ivec2 end = glm::clamp(glm::ceil(bounds.Max / Vec2(TileSide)), Vec2(0), count);
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) {
            std::uint64_t& tile = _tiles[y * _tileCount.x + x];
            tile = Mix(tile, fingerprint);
        }
    }
}

void DamageTracker::Touch(const Rect& bounds) {
    if (!bounds.IsEmpty())
        _damage = _damage.IsEmpty() ? bounds : _damage.Union(bounds);
}

Rect DamageTracker::EndFrame() {
    for (int index = 0; index < std::ssize(_tiles); ++index) {
        if (_tiles[index] != _previousTiles[index]) {
            const Vec2 corner = glm::ivec2(index % _tileCount.x, index / _tileCount.x) * TileSide;
            Touch({corner, corner + Vec2(TileSide)});
        }
    }
    // Tiles at the edge may reach past the screen.
    return Rect{glm::floor(_damage.Min), glm::ceil(_damage.Max)}.Intersection({{0, 0}, _screenSize});
}

} // namespace Engine
