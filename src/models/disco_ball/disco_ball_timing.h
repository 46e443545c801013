// The choreography of the disco ball, shared by the rule that runs it and the views that play it.
#pragma once

#include "engine/math/color.h"
#include "engine/tween/ease.h"

#include <array>

namespace Corvantis::Tessary {

/// Times are in seconds.
struct DiscoBallTimingModel {
    float DiscoBallFlightTime = 0.4f;
    float DiscoBallFlightRotationTime = 0.4f;
    float DiscoBallFlightScaleTime = 0.15f;
    /// World units.
    float CircleRadius = 13;
    float LightningDelay = 0.09f;
    float DelayAfterAllItemsSelected = 0.4f;
    float DelayFlyingToDiscoBall = 0.07f;
    float ItemsFlyToDiscoBallAnimationTime = 0.28f;
    Engine::Ease ItemsFlyToDiscoBallAnimationEase = Engine::Ease::InBack;
    float ItemsFlyAnimationTime = 0.3f;
    Engine::Ease ItemsFlyAnimationEase = Engine::Ease::OutQuad;
    std::array<Engine::Color, 6> LightningColors{{
        {1.00f, 0.33f, 0.55f, 1},
        {1.00f, 0.62f, 0.16f, 1},
        {1.00f, 0.90f, 0.25f, 1},
        {0.36f, 0.93f, 0.42f, 1},
        {0.25f, 0.80f, 1.00f, 1},
        {0.72f, 0.45f, 1.00f, 1},
    }};
};

inline const DiscoBallTimingModel DiscoBallTiming;

} // namespace Corvantis::Tessary
