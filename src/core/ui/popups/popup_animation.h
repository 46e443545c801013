// How a popup comes and goes: its "window" springs up, and later shrinks away while the whole of it fades.
#pragma once

#include "core/ui/popups/popup_scaler.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {

/// With a `PopupScaler` on the window every scale is multiplied by its factor, and a new factor starts it again.
class PopupAnimation final : public Engine::Component, public Plinthos::IClosingAnimation {
public:
    /// The window has come to rest.
    Helmsa::Event<> AnimationComplete;

    void StartAnimation();
    /// Nothing on the popup answers from now on, and taps still do not pass through it.
    Helmsa::Promise<> PlayClosing() override;

private:
    void OnCreated() override;
    void OnStart() override;
    void OnDisabled() override { _sequence.Kill(); }

    float Factor() const { return _popupScaler ? _popupScaler->Scale().Value() : 1; }

    Engine::Ref<Engine::Node> _target{this, "window"};
    Engine::OptionalRef<PopupScaler> _popupScaler{this, "window"};
    Engine::Ref<Engine::CanvasGroup> _group{this, "popupGroup"};
    Engine::Param<float> _initScale{this, "initScale", 0.7f};
    Engine::Param<float> _firstPartScale{this, "firstPartScale", 1.05f};
    Engine::Param<float> _firstPartTime{this, "firstPartTime", 0.2f};
    Engine::Param<Engine::Ease> _firstPartCurve{this, "firstPartCurve", Engine::Ease::OutCubic};
    Engine::Param<float> _secondPartScale{this, "secondPartScale", 1};
    Engine::Param<float> _secondPartTime{this, "secondPartTime", 0.1f};
    Engine::Param<Engine::Ease> _secondPartCurve{this, "secondPartCurve", Engine::Ease::InOutSine};
    Engine::Param<float> _closingScale{this, "closingScale", 0.85f};
    Engine::Param<float> _closingTime{this, "closingTime", 0.15f};

    Engine::Tween _sequence;
    Helmsa::Lifetime _open;
};

} // namespace Corvantis::Tessary
