// The length is measured along a few chords per segment; the points themselves come from the true curve.
#include "engine/tween/spline.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr int SamplesPerSegment = 10;

} // namespace

Spline::Spline(std::vector<Vec3> points) : _points(std::move(points)), _lengthToSample{0} {
    // Three points make 20 samples and, with the leading zero, 21 lengths. Entry n is the length
    // walked up to sample n.
    const int samples = (int(_points.size()) - 1) * SamplesPerSegment;
    for (int sample = 0; sample < samples; ++sample) {
        const float chord = glm::distance(AtSample(float(sample)), AtSample(float(sample + 1)));
        _lengthToSample.push_back(_lengthToSample.back() + chord);
    }
}

Vec3 Spline::At(float fraction) const {
    const float length = std::max(fraction, 0.0f) * _lengthToSample.back();
    // The entry found is strictly greater than the one before it, so the division below is not by
    // zero even where points coincide. A fraction of 1 or more finds none and gives the last
    // point.
    const auto next = std::ranges::upper_bound(_lengthToSample, length);
    if (next == _lengthToSample.end())
        return _points.back();
    const auto previous = std::prev(next);
    return AtSample(float(previous - _lengthToSample.begin()) + (length - *previous) / (*next - *previous));
}

Vec3 Spline::AtSample(float sample) const {
    const int last = int(_points.size()) - 1;
    // The very last sample would start a segment that does not exist; it becomes the end of the
    // last one, with `t` at 1.
    const int segment = std::min(int(sample) / SamplesPerSegment, last - 1);
    const float t = sample / SamplesPerSegment - float(segment);

    const Vec3 from = _points[segment];
    const Vec3 to = _points[segment + 1];
    // An end point stands in for its own missing neighbour, which halves the tangent there.
    const Vec3 leaving = (to - _points[std::max(segment - 1, 0)]) / 2.0f;
    const Vec3 arriving = (_points[std::min(segment + 2, last)] - from) / 2.0f;
    return glm::mix(from, to, t * t * (3 - 2 * t)) + t * (1 - t) * ((1 - t) * leaving - t * arriving);
}

} // namespace Engine
