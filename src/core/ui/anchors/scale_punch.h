// How a counter jumps when a reward lands on it.
#pragma once

#include "engine/tween/tweens.h"

namespace Corvantis::Tessary {

struct ProceduralItemScalePunchAnimationData {
    float Time = 0;
    Engine::Vec3 PunchScale{0};
    int Vibrato = 10;
    float Elasticity = 1;
    Engine::Ease::Kind PunchEase = Engine::Ease::OutQuad;

    Engine::Tween Play(Engine::Node& node) const {
        return Engine::PunchScale(node, PunchScale, Time, Vibrato, Elasticity).SetEase(PunchEase);
    }
};

inline const ProceduralItemScalePunchAnimationData CounterPunch{.Time = 0.2f, .PunchScale = Engine::Vec3{0.15f}};

} // namespace Corvantis::Tessary
