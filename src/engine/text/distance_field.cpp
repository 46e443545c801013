/*
 * Works out, for every pixel centre, how far the nearest segment is and whether the centre lies
 * inside the outline. Each row of pixels takes in all segments, gathering the least squared
 * distance and a winding number per pixel. The two are then joined into one signed distance and
 * written as a grey level.
 */
#include "engine/text/distance_field.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The segment needs some length, or this divides by zero; `AddDistances` turns away those without.
float SquaredDistance(const Segment& segment, float x, float y) {
    const float alongX = segment.To.x - segment.From.x;
    const float alongY = segment.To.y - segment.From.y;
    x -= segment.From.x;
    y -= segment.From.y;
    const float share = std::clamp((x * alongX + y * alongY) / (alongX * alongX + alongY * alongY), 0.f, 1.f);
    x -= share * alongX;
    y -= share * alongY;
    return x * x + y * y;
}

/// What one row of pixel centres knows about the outline.
class Row {
public:
    // Distances start at the reach, so pixels farther away stay at exactly 0 or 1.
    Row(int width, float y, float reach) : _y(y), _reach(reach), _nearest(width, reach * reach), _winding(width) {}

    void Add(const Segment& segment) {
        AddDistances(segment);
        AddCrossing(segment);
    }

    float SignedDistance(int x) const { return std::sqrt(_nearest[x]) * (_winding[x] != 0 ? 1.f : -1.f); }

private:
    void AddDistances(const Segment& segment) {
        const auto [bottom, top] = std::minmax(segment.From.y, segment.To.y);
        if (_y < bottom - _reach || _y > top + _reach || segment.From == segment.To)
            return;

        const auto [left, right] = std::minmax(segment.From.x, segment.To.x);
        for (int x = Column(left - _reach), end = Column(right + _reach); x < end; ++x)
            _nearest[x] = std::min(_nearest[x], SquaredDistance(segment, static_cast<float>(x) + 0.5f, _y));
    }

    void AddCrossing(const Segment& segment) {
        // Counting only one end as inclusive makes a corner shared by two segments count once.
        // Level segments never pass, so the division below is never by zero.
        if ((segment.From.y <= _y) == (segment.To.y <= _y))
            return;

        const float share = (_y - segment.From.y) / (segment.To.y - segment.From.y);
        for (int x = 0, end = Column(std::lerp(segment.From.x, segment.To.x, share)); x < end; ++x)
            _winding[x] += segment.To.y > _y ? 1 : -1;
    }

    /// The first pixel whose centre is not left of `x`.
    int Column(float x) const {
        return std::clamp(static_cast<int>(std::ceil(x - 0.5f)), 0, static_cast<int>(_nearest.size()));
    }

    float _y;
    float _reach;
    std::vector<float> _nearest;
    std::vector<int> _winding;
};

} // namespace

Pixels MakeDistanceField(std::span<const Segment> outline, glm::ivec2 size, float reach) {
    constexpr size_t Channels = 4;
    Pixels pixels;
    pixels.reserve(Channels * size.x * size.y);
    // Rows are written from the top down, while y grows upwards.
    for (int y = size.y - 1; y >= 0; --y) {
        Row row(size.x, static_cast<float>(y) + 0.5f, reach);
        for (const Segment& segment : outline)
            row.Add(segment);
        for (int x = 0; x < size.x; ++x) {
            // With a reach of 12, a centre 3 pixels inside gives 0.5 + 0.125 = 0.625, stored as
            // 159.
            const float level = 0.5f + 0.5f * row.SignedDistance(x) / reach;
            pixels.insert(pixels.end(), Channels, static_cast<std::uint8_t>(std::lround(level * 255)));
        }
    }
    return pixels;
}

} // namespace Engine
