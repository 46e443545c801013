// SplitMix64, and the distributions that the game draws from it.
#include "engine/scene/random.h"

namespace Engine {
namespace {

// Draws numbers by advancing a 64-bit state in Bits, on which the other draws are built. Balls and
// directions use rejection: points of the enclosing cube are drawn until one lies within radius 1,
// which keeps them evenly spread, and zero is refused because it can't be normalized.
template <class Vector>
Vector InsideUnitBall(Random& random) {
    Vector point;
    do {
        for (int axis = 0; axis < Vector::length(); ++axis)
            point[axis] = random.Range(-1.0f, 1.0f);
    } while (glm::dot(point, point) > 1 || point == Vector{0});
    return point;
}

} // namespace

std::uint64_t Random::Bits() {
    std::uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

float Random::Value() {
    // A float holds 24 bits exactly, so the largest result is 1 - 2^-24 and nothing rounds up to
    // 1.
    return float(Bits() >> 40) * 0x1p-24f;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // 64 bits hold the width even from INT_MIN to INT_MAX, where an int would overflow.
    return int(min + std::int64_t(Bits() % std::uint64_t(std::int64_t(max) - min)));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vec2 Random::InsideUnitCircle() {
    return InsideUnitBall<Vec2>(*this);
}

Vec3 Random::InsideUnitSphere() {
    return InsideUnitBall<Vec3>(*this);
}

Vec3 Random::OnUnitSphere() {
    return glm::normalize(InsideUnitSphere());
}

Quat Random::Rotation() {
    const Vec4 unit = glm::normalize(InsideUnitBall<Vec4>(*this));
    return {unit.w, unit.x, unit.y, unit.z};
}

} // namespace Engine
