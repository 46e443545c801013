// How a counter jumps when a reward lands on it.
#pragma once

#include "engine/tween/tweens.h"

namespace Corvantis::Tessary {

/// Templates name one of the theme's `<Punch>` records, whose attributes are the fields in lower camel case.
struct ProceduralItemScalePunchAnimationData {
    float Time = 0;
    Engine::Vec3 PunchScale{0};
    int Vibrato = 10;
    float Elasticity = 1;
    Engine::Ease PunchEase = Engine::Ease::OutQuad;

    Engine::Tween Play(Engine::Node& node) const {
        return Engine::PunchScale(node, PunchScale, Time, Vibrato, Elasticity).SetEase(PunchEase);
    }
};

/// Throws `std::invalid_argument` when the theme has no such punch, or a field of it cannot be read.
void Parse(std::string_view name, Engine::World& world, ProceduralItemScalePunchAnimationData& value);

/// What an anchor plays when its template names no punch.
inline const ProceduralItemScalePunchAnimationData CounterPunch{.Time = 0.2f, .PunchScale = Engine::Vec3{0.15f}};

} // namespace Corvantis::Tessary
