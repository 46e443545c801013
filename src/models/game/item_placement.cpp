/*
 * Computes start points for items from the field's borders alone, so the same borders and count
 * give the same points. The first-level layout is a fixed grid that calls the general walk for its
 * surplus.
 */
#include "models/game/item_placement.h"

namespace Corvantis::Tessary {
namespace {

constexpr float StartHeight = 3;
constexpr float Step = 6;
constexpr int GridSize = 3;

} // namespace

std::vector<glm::vec3> WalkPositions(const BorderData& borders, int count) {
    std::vector<glm::vec3> positions;
    glm::vec3 next(borders.LeftBorder + Step, StartHeight, borders.BottomBorder + Step);
    while (std::ssize(positions) < count) {
        positions.push_back(next);
        next.z += Step;
        if (next.z > borders.TopBorder) {
            // With borders at -10 and 10, z runs -4, 2, 8; the next, 14, is past the top and
            // becomes -6, so the second column is offset from the first.
            next.z -= borders.TopBorder - borders.BottomBorder;
            next.x += Step;
        }
        if (next.x > borders.RightBorder) {
            next.x -= borders.RightBorder - borders.LeftBorder;
            next.y += Step;
        }
    }
    return positions;
}

std::vector<glm::vec3> FirstLevelPositions(const BorderData& borders, int count) {
    const auto along = [](float from, float to, int line) {
        return from + (to - from) * static_cast<float>(line) / (GridSize + 1);
    };
    std::vector<glm::vec3> positions;
    for (int row = 1; row <= GridSize; ++row) {
        for (int column = 1; column <= GridSize; ++column) {
            positions.emplace_back(along(borders.LeftBorder, borders.RightBorder, column), StartHeight,
                                   along(borders.TopBorder, borders.BottomBorder, row));
        }
    }
    // Below nine items the count passed here is negative or zero and the walk returns nothing; the
    // resize then cuts the grid, so four items take the top row and one point of the next.
    const auto surplus = WalkPositions(borders, count - GridSize * GridSize);
    positions.insert(positions.end(), surplus.begin(), surplus.end());
    positions.resize(count);
    return positions;
}

} // namespace Corvantis::Tessary
