// A value against a maximum, drawn by stretching the node "fill".
#pragma once

#include "engine/particles/particles.h"
#include "engine/tween/tween.h"

namespace Corvantis::Shared::Kestrow {

/// The fill always jumps to the new value. With `needAnimating`, an animated change also flashes every "glow".
class ProgressBar final : public Engine::Component {
public:
    enum class Orientation { Horizontal, Vertical };

    float Value() const { return _value; }
    float MaxValue() const { return _maxValue; }
    /// Kept between 0 and the maximum.
    void SetValue(float value) { Redraw(value, _maxValue, true); }
    void SetValueNonAnim(float value) { Redraw(value, _maxValue, false); }
    void SetMaxValue(float maxValue) { Redraw(_value, maxValue, true); }
    void SetMaxValueNonAnim(float maxValue) { Redraw(_value, maxValue, false); }

private:
    void OnCreated() override { Redraw(_value, _maxValue, false); }
    void Redraw(float value, float maxValue, bool flashes);
    void Flash();
    void FadeOut();

    Engine::Param<Orientation> _orientation{this, "orientation"};
    Engine::Param<float> _value{this, "value"};
    Engine::Param<float> _maxValue{this, "maxValue", 1};
    Engine::OptionalRef<Engine::Node> _foregroundRect{this, "fill"};
    Engine::Refs<Engine::Graphic> _glowImages{this, "glow"};
    Engine::Refs<Engine::Particles> _fxs{this, "fx"};
    Engine::Param<float> _transitionTime{this, "transitionTime", 0.4f};
    Engine::Param<bool> _needAnimating{this, "needAnimating"};
    Engine::Tween _sequence;
};

} // namespace Corvantis::Shared::Kestrow
