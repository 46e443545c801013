// A reward that pops up, rises and fades. It flies to no counter; the fly-out queue does that.
#pragma once

#include "core/config/reward.h"
#include "engine/math/vector.h"

#include <functional>
#include <optional>

namespace Engine {
class Node;
}

namespace Corvantis::Tessary {

struct FloatingReward {
    Tessary::Reward Reward;
    /// It is drawn above the view of this layer and goes with it. On an empty layer nothing is shown.
    std::string LayerId;
    /// Of the amount; empty keeps the template's.
    std::string TextStyle;
    float Delay = 0;
    /// Called only when the animation has run to its end.
    std::function<void()> OnComplete;
};

class IFloatingRewardsService {
public:
    virtual ~IFloatingRewardsService() = default;

    /// Starts at a point of the world, or in the middle of the screen.
    virtual void ShowReward(FloatingReward reward, std::optional<Engine::Vec3> worldPosition) = 0;

    /// Starts at the pivot of a rectangle of the UI, at its size. The offset is in shares of the screen.
    virtual void ShowReward(FloatingReward reward, Engine::Node& reference, Engine::Vec2 viewportOffset) = 0;
};

} // namespace Corvantis::Tessary
