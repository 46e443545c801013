// Surface nets: one point in each grid cell that the surface crosses, one quad across each grid edge that it cuts.
#include "bake/items/surface.h"

#include "bake/items/solid.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace Bake {
namespace {

using glm::ivec3;
using glm::vec3;

// Turns a distance function into triangles and paints regions of them. Trace fills a grid of
// distances, refining it near the surface, places a point in the crossed cells and then joins the
// points around each cut grid edge. Paint works on the finished mesh, splitting triangles where a
// brush's border passes and keeping one material per triangle. The grid side must be a power of
// two, because blocks are halved down to single cells; at 128 cells of 0.0225 it spans 2.88, a
// little more than twice ModelReach.
constexpr int GridSide = 128;
constexpr float CellSize = 0.0225f;
// Keeps the grid off the round numbers at which modellers put flat faces.
constexpr float GridShift = 0.37f;
// Inside a flat ellipsoid the distance overshoots, and trusting it would leave holes in wings and leaves.
constexpr float InsideTrust = 0.4f;
constexpr int NoPoint = -1;

ivec3 Corner(int bits) {
    return {bits & 1, bits >> 1 & 1, bits >> 2};
}

// Traces one solid once: the result is moved out at the end, hence the && on Trace. The solid is
// held by reference and must outlive the net.
class SurfaceNet {
public:
    explicit SurfaceNet(const Field& solid) : _solid(solid) {}

    Surface Trace() && {
        Sample({0, 0, 0}, GridSide);
        // All points come before any quad, because a quad looks up the points of neighbouring
        // cells.
        for (const ivec3 cell : _nearCells)
            PlacePoint(cell);
        for (const ivec3 cell : _nearCells) {
            for (int axis = 0; axis < 3; ++axis)
                SpanEdge(cell, axis);
        }
        return std::move(_surface);
    }

private:
    static int IndexOf(ivec3 cell) { return (cell.z * GridSide + cell.y) * GridSide + cell.x; }
    static vec3 PositionOf(vec3 cell) { return (cell - GridSide / 2.0f + GridShift) * CellSize; }

    /// Halves only the blocks that the surface may cross; the others take the distance at their centre.
    void Sample(ivec3 origin, int side) {
        const auto width = static_cast<float>(side);
        // This is the middle of the block's samples, which for a side of 1 is the cell's own
        // position.
        const float distance = _solid(PositionOf(vec3(origin) + (width - 1) / 2));
        const float clearance = distance < 0 ? -distance * InsideTrust : distance;
        // The width term exceeds the reach from centre to corner, and 1.5 cells more bring in the
        // neighbours. A block 8 wide is split below 10.3 cells, or 0.23; inside the solid, that
        // takes a depth of less than 0.58.
        if (side > 1 && clearance < (width * 1.1f + 1.5f) * CellSize) {
            for (int octant = 0; octant < 8; ++octant)
                Sample(origin + Corner(octant) * (side / 2), side / 2);
            return;
        }
        for (int z = 0; z < side; ++z) {
            for (int y = 0; y < side; ++y)
                std::fill_n(&_distances[IndexOf(origin + ivec3(0, y, z))], side, distance);
        }
        // The outermost layer is left out, because PlacePoint reads one cell further along each
        // axis and SpanEdge one cell back.
        if (side == 1 && glm::clamp(origin, 1, GridSide - 2) == origin)
            _nearCells.push_back(origin);
    }

    void PlacePoint(ivec3 cell) {
        std::array<float, 8> corners{};
        for (int corner = 0; corner < 8; ++corner)
            corners[corner] = _distances[IndexOf(cell + Corner(corner))];

        vec3 sum(0);
        float crossings = 0;
        for (int from = 0; from < 8; ++from) {
            // Where the bit is already set, both ends are the same corner and no crossing is
            // found, so each of the 12 edges counts once.
            for (const int to : {from | 1, from | 2, from | 4}) {
                if ((corners[from] < 0) == (corners[to] < 0))
                    continue;
                // The zero lies in proportion to the distances: -0.01 and 0.03 put it a quarter of
                // the way along.
                sum += glm::mix(vec3(Corner(from)), vec3(Corner(to)), corners[from] / (corners[from] - corners[to]));
                ++crossings;
            }
        }
        if (crossings == 0)
            return;
        _pointOfCell[IndexOf(cell)] = static_cast<int>(_surface.points.size());
        _surface.points.push_back(StepToSurface(_solid, PositionOf(vec3(cell) + sum / crossings), CellSize / 2));
    }

    void SpanEdge(ivec3 cell, int axis) {
        const bool isInside = _distances[IndexOf(cell)] < 0;
        if (isInside == (_distances[IndexOf(cell + Corner(1 << axis))] < 0))
            return;

        // The four cells around an edge lie back along the two other axes. Swapping these when the
        // solid is at the far end keeps triangles counter-clockwise seen from outside.
        ivec3 across = Corner(1 << (axis + 1) % 3);
        ivec3 up = Corner(1 << (axis + 2) % 3);
        if (!isInside)
            std::swap(across, up);
        const std::array quad{_pointOfCell[IndexOf(cell)], _pointOfCell[IndexOf(cell - across)],
                              _pointOfCell[IndexOf(cell - across - up)], _pointOfCell[IndexOf(cell - up)]};
        // At the rim of the grid a neighbour may have no point; the quad is dropped and the
        // surface stays open there.
        if (std::ranges::min(quad) == NoPoint)
            return;
        for (const int corner : {0, 1, 2, 0, 2, 3})
            _surface.indices.push_back(quad[corner]);
    }

    const Field& _solid;
    std::vector<float> _distances = std::vector<float>(GridSide * GridSide * GridSide);
    // Sized from the distances, so it must be declared after them.
    std::vector<int> _pointOfCell = std::vector<int>(_distances.size(), NoPoint);
    std::vector<ivec3> _nearCells;
    Surface _surface;
};

} // namespace

Surface TraceSurface(const Field& solid) {
    return SurfaceNet(solid).Trace();
}

void Paint(Surface& surface, std::vector<int>& materials, const Field& brush, int material) {
    std::vector<float> distances(surface.points.size());
    std::ranges::transform(surface.points, distances.begin(), std::cref(brush));
    const auto isPainted = [&](unsigned point) { return distances[point] < 0; };

    std::map<std::pair<unsigned, unsigned>, unsigned> cuts;
    const auto cut = [&](unsigned from, unsigned to) {
        // The key is the same in both directions, so two triangles that share an edge also share
        // its cut, and no crack opens.
        const auto [known, isNew] = cuts.try_emplace(std::minmax(from, to), surface.points.size());
        // Never right on a corner, where the cut would leave a triangle without area.
        const float along = std::clamp(distances[from] / (distances[from] - distances[to]), 0.02f, 0.98f);
        if (isNew)
            surface.points.push_back(glm::mix(surface.points[from], surface.points[to], along));
        return known->second;
    };

    // Both lists are rebuilt from nothing. Points are only appended, so old indices stay valid,
    // and distances are needed for original points alone.
    const std::vector<unsigned> indices = std::exchange(surface.indices, {});
    const std::vector<int> underneath = std::exchange(materials, {});
    for (std::size_t triangle = 0; triangle < underneath.size(); ++triangle) {
        const auto add = [&](std::initializer_list<unsigned> corners, bool painted) {
            surface.indices.insert(surface.indices.end(), corners);
            materials.push_back(painted ? material : underneath[triangle]);
        };
        std::array corners{indices[triangle * 3], indices[triangle * 3 + 1], indices[triangle * 3 + 2]};
        const auto& [lone, second, third] = corners;
        // Of three corners, at least two agree, so this ends within two turns and leaves any odd
        // one in front. Rotating keeps the winding, and the names above refer to the array's
        // slots, so they follow.
        while (isPainted(second) != isPainted(third))
            std::ranges::rotate(corners, corners.begin() + 1);

        if (isPainted(lone) == isPainted(second)) {
            add({lone, second, third}, isPainted(lone));
            continue;
        }
        const unsigned towardsSecond = cut(lone, second);
        const unsigned towardsThird = cut(lone, third);
        // A crossed triangle becomes three: the tip at the lone corner, and two that fill the
        // remaining four-sided piece.
        add({lone, towardsSecond, towardsThird}, isPainted(lone));
        add({towardsSecond, second, third}, isPainted(second));
        add({towardsSecond, third, towardsThird}, isPainted(second));
    }
}

} // namespace Bake
