// The squish of a pressed button, and the livelier kind that the watch-ad button has.
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"

namespace Corvantis::Tessary {

/// Scales the node "squish", or else its own.
class ButtonAnimation : public Engine::Component, public Engine::IPressHandler, public Engine::IHoverHandler {
public:
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerEnter(const Engine::PointerEvent& event) override;
    void OnPointerExit(const Engine::PointerEvent& event) override;

protected:
    void OnCreated() override;
    void OnDisabled() override;
    virtual void ButtonSquish();
    virtual void ButtonUnsquish();

    Engine::Node& Body() const { return _transform ? *_transform : GetNode(); }

    Engine::Tween _sequence;
    Engine::Vec3 _initLocalScale{1};

private:
    Engine::Ref<Engine::Control> _button{this, "control"};
    Engine::OptionalRef<Engine::Node> _transform{this, "squish"};
    Engine::Param<Engine::Vec3> _squishScale{this, "squishScale", Engine::Vec3{0.95f}};
    Engine::Param<float> _squishTime{this, "squishTime", 0.06f};
    Engine::Param<Engine::Ease> _squishCurve{this, "squishCurve", Engine::Ease::OutQuad};
    Engine::Param<float> _unsquishTime{this, "unsquishTime", 0.18f};
    Engine::Param<Engine::Ease> _unsquishCurve{this, "unsquishCurve", Engine::Ease::OutBack};
    /// For a node whose scale at creation is not its scale at rest.
    Engine::Param<std::optional<float>> _defaultStartScale{this, "defaultStartScale"};
    bool _pressed = false;
};

/// While nobody presses it, a shine sweeps across it and it shakes, over and over. Each time it comes back its reward
/// badge bounces in.
class AdButtonAnimation final : public ButtonAnimation {
public:
    /// The button is about to hide for want of an advertisement: it stops asking for attention.
    void OnButtonStartHide() { ResetButton(); }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void ButtonSquish() override;
    void ButtonUnsquish() override;

    void ResetButton();
    void StartIdleAnimation(float delay);

    Engine::Ref<Engine::Node> _adsRewardsContainer{this, "rewardBadge"};
    Engine::Param<float> _bounceLocalScale{this, "bounceScale", 1};
    Engine::Param<float> _bounceDuration{this, "bounceDuration", 0.35f};
    Engine::Param<Engine::Ease> _bounceCurve{this, "bounceCurve", Engine::Ease::OutBack};
    Engine::Param<bool> _isEnableWithBounceAnimation{this, "bounceAtFirst"};

    Engine::Ref<Engine::Node> _shine{this, "shine"};
    Engine::Param<float> _shineFinalX{this, "shineFinalX", 760};
    Engine::Param<float> _shineDuration{this, "shineDuration", 0.6f};
    Engine::Param<float> _idleDuration{this, "idleDuration", 0.7f};
    Engine::Param<float> _idleDelayTime{this, "idleDelayTime", 2.5f};
    Engine::Param<float> _strength{this, "strength", 3};
    Engine::Param<int> _vibrationCount{this, "vibrationCount", 9};
    Engine::Param<Engine::Ease> _shakeCurve{this, "shakeCurve", Engine::Ease::Linear};
    Engine::Param<float> _scale{this, "pulseScale", 1.05f};
    Engine::Param<Engine::Ease> _scaleCurve{this, "pulseCurve", Engine::Ease::Curve({{0, 0}, {0.4f, 1}, {1, 0}})};

    Engine::Vec2 _shineStartPos{0};
    Engine::Tween _bounce;
    Engine::Tween _idle;
};

} // namespace Corvantis::Tessary
