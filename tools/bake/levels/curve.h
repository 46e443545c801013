// How hard each generated level should be.
#pragma once

#include "bake/pipeline/source.h"

namespace Bake {

struct LevelTarget {
    float items = 0;
    float kinds = 0;
    float goals = 0;
    /// The part of the heap that is goal items.
    float goalShare = 0;
    float secondsPerTap = 0;
    int label = 0;
    int lossesToEase = 0;
};

/// A slow rise between `<stage>` rows, times a short `<beat>` that repeats.
class Curve {
public:
    explicit Curve(const Element& curve);

    LevelTarget TargetOf(int number) const;

private:
    std::vector<Element> _stages;
    std::vector<Element> _beats;
};

} // namespace Bake
