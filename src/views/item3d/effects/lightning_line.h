// A lightning that grows from one object to another and then keeps the two joined.
#pragma once

#include "engine/particles/line_renderer.h"
#include "views/item3d/effects/follow_the_object.h"

namespace Corvantis::Tessary {

/// It grows once; make a new one for every strike.
class LineRendererPositionSetterComponent final : public Engine::Component {
public:
    void SetPosition(Engine::Handle<Engine::Node> startPos, Engine::Handle<Engine::Node> endPos);
    /// Lights every line in that colour, as bright as the effects' tint, and both effects.
    void SetColor(Engine::Color color);

private:
    void OnLateUpdate(float deltaTime) override;
    void ReachTo(Engine::Vec3 tip);
    std::vector<Engine::LineRenderer*> Lines() { return GetNode().GetAllInChildren<Engine::LineRenderer>(); }

    Engine::Ref<FollowTheObjectParticle> _strikeVFX{this, "strike"};
    Engine::Ref<FollowTheObjectParticle> _lightningHeadVFX{this, "head"};
    Engine::Param<float> _growTime{this, "growTime", 0.1f};

    Engine::Handle<Engine::Node> _startPos;
    Engine::Handle<Engine::Node> _endPos;
    float _elapsedTime = 0;
    bool _isAnimationComplete = false;
};

} // namespace Corvantis::Tessary
