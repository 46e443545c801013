// How a popup comes and goes: its "window" springs up, and later shrinks away while the whole of it fades. A popup
// that leads on to another of its layer can step back while that one lies over it.
#pragma once

#include "core/ui/popups/popup_scaler.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {

/// With a `PopupScaler` on the window every scale is multiplied by its factor, and a new factor starts it again.
///
/// With `stepsBack` its "area" shrinks while the next popup up on its layer is open, to a fifth smaller or as far as
/// it takes to lie wholly behind that one's "panel", and comes forward again once that one has closed.
class PopupAnimation final : public Engine::Component, public Plinthos::IClosingAnimation {
public:
    /// The window has come to rest.
    Helmsa::Event<> AnimationComplete;

    void StartAnimation();
    /// Nothing on the popup answers from now on, and taps still do not pass through it.
    Helmsa::Promise<> PlayClosing() override;

private:
    /// The popup just below this one on its layer, if it steps back.
    PopupAnimation* SteppingBackBelow() const;
    /// `frame` is on the screen, where the popup over this one will rest.
    void StepBehind(const Engine::Rect& frame);
    void StepForward();

    void OnCreated() override;
    void OnStart() override;
    void OnLateUpdate(float deltaTime) override;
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
    Engine::Param<bool> _stepsBack{this, "stepsBack"};
    Engine::OptionalRef<Engine::Node> _area{this, "area"};
    Engine::OptionalRef<Engine::Node> _panel{this, "panel"};

    Engine::Tween _sequence;
    Engine::Tween _step;
    Helmsa::Lifetime _open;
};

} // namespace Corvantis::Tessary
