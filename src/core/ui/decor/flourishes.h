// Small effects that views set off.
#pragma once

#include "engine/particles/particles.h"
#include "engine/tween/tween.h"

namespace Corvantis::Tessary {

/// Swells its node and lets it settle again.
class ScaleBounce final : public Engine::Component {
public:
    void PlayAnim();

private:
    void OnCreated() override { _initScale = GetNode().LocalScale(); }

    Engine::Param<Engine::Vec3> _scaleAtMaximum{this, "scaleAtMaximum", Engine::Vec3{1.2f}};
    Engine::Param<float> _firstPartDuration{this, "firstPartDuration", 0.12f};
    Engine::Param<float> _secondPartDuration{this, "secondPartDuration", 0.2f};
    Engine::Param<Engine::Ease> _firstPartEase{this, "firstPartEase"};
    Engine::Param<Engine::Ease> _secondPartEase{this, "secondPartEase", Engine::Ease::OutBack};
    Engine::Vec3 _initScale{1};
    Engine::Tween _seq;
};

/// Shows the node "particleContainer" and draws every "wipeParticle" to the node "wipeEnd", where they stay.
class PortalLevelGlitterWipeAnim final : public Engine::Component {
public:
    void PlayAnimation();

private:
    Engine::Ref<Engine::Node> _particleContainer{this, "particleContainer"};
    Engine::Refs<Engine::Node> _wipeParticles{this, "wipeParticle"};
    Engine::Ref<Engine::Node> _end{this, "wipeEnd"};
    Engine::Param<float> _wipeDuration{this, "wipeDuration", 1.4f};
    Engine::Param<Engine::Ease> _wipeCurve{this, "wipeCurve", Engine::Ease::InOutSine};
    Engine::Tween _sequence;
};

/// Lights up a bar's "glow", and its "fx" if it has one, while the bar fills.
class PortalProgressBarAnimation final : public Engine::Component {
public:
    /// The glow rises, holds, and is gone after `duration`.
    void PlayAnim(float duration);
    /// The glow stays as bright as it is, and the particles go on.
    void StopAnim() { _sequence.Kill(); }

private:
    Engine::Ref<Engine::Graphic> _glow{this, "glow"};
    Engine::OptionalRef<Engine::Particles> _fx{this, "fx"};
    Engine::Param<float> _glowTransitionTime{this, "glowTransitionTime", 0.15f};
    Engine::Tween _sequence;
};

} // namespace Corvantis::Tessary
