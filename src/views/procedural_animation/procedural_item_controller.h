// Plays one fly-out request: for each reward an amount label and a short stream of items.
#pragma once

#include "views/procedural_animation/procedural_item.h"

namespace Corvantis::Tessary {

class ProceduralItemController final : public Engine::Component {
public:
    using ItemReached = std::function<void(ContainerType)>;

    /// Succeeds when every item has arrived, and then removes itself. A reward without a target is left out.
    Helmsa::Promise<> PlayAnimation(std::vector<AnimationData> rewards, ItemReached itemReached);

    /// The items in the air report their arrival; those not yet spawned never appear.
    void StopAnimation();

private:
    Helmsa::Promise<> SpawnItems(AnimationData reward, ItemReached itemReached);
    void ShowAmount(const AnimationData& reward);
    Engine::Vec3 StartOf(const AnimationData& reward) const;

    Engine::Prefab _amount{this, "amount"};
    Engine::Param<Engine::Vec2> _amountFrom{this, "amountFrom"};
    Engine::Param<Engine::Vec2> _amountTo{this, "amountTo"};
    Engine::Param<float> _fadeTime{this, "fadeTime"};
    Engine::Param<float> _moveTime{this, "moveTime"};

    std::vector<Engine::Handle<ProceduralItem>> _items;
    std::vector<Helmsa::Promise<>> _arrivals;
};

} // namespace Corvantis::Tessary
