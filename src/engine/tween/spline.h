// A Catmull-Rom spline that is walked at even speed.
#pragma once

#include "engine/math/vector.h"

#include <vector>

namespace Engine {

class Spline {
public:
    /// Passes through all of `points`, of which there must be two or more.
    explicit Spline(std::vector<Vec3> points);

    /// The point at that fraction of the length.
    Vec3 At(float fraction) const;

private:
    Vec3 AtSample(float sample) const;

    std::vector<Vec3> _points;
    std::vector<float> _lengthToSample;
};

} // namespace Engine
