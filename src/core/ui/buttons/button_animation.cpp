// A press that is dragged off the button lets it spring back, and squishes it again on returning.
#include "core/ui/buttons/button_animation.h"

#include "engine/tween/tweens.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {

using namespace Engine;

void ButtonAnimation::OnCreated() {
    // The rest scale, from which both the squish and the spring back are computed, so quick
    // repeated presses do not add up. `defaultStartScale` is one number for all axes.
    _initLocalScale = *_defaultStartScale ? Vec3{**_defaultStartScale} : Body().LocalScale();
}

// The unsquish is called by its qualified name, so an `AdButtonAnimation` that is being hidden
// does not start its idle loop from here.
void ButtonAnimation::OnDisabled() {
    // A button that is hidden while it is held never hears the release.
    if (std::exchange(_pressed, false))
        ButtonAnimation::ButtonUnsquish();
    // Jumps to the end of the spring back, which leaves the node at its rest scale for its next
    // showing.
    _sequence.Complete();
}

void ButtonAnimation::OnPointerDown(const PointerEvent&) {
    if (!_button->AnswersInput())
        return;
    _pressed = true;
    ButtonSquish();
}

void ButtonAnimation::OnPointerUp(const PointerEvent&) {
    _pressed = false;
    ButtonUnsquish();
}

void ButtonAnimation::OnPointerEnter(const PointerEvent&) {
    if (_pressed)
        ButtonSquish();
}

void ButtonAnimation::OnPointerExit(const PointerEvent&) {
    if (_pressed)
        ButtonUnsquish();
}

void ButtonAnimation::ButtonSquish() {
    // Killed, not completed, so the new tween sets out from the scale that the old one had
    // reached.
    _sequence.Kill();
    _sequence = ScaleTo(Body(), _initLocalScale * *_squishScale, _squishTime).SetEase(_squishCurve);
}

void ButtonAnimation::ButtonUnsquish() {
    _sequence.Kill();
    _sequence = ScaleTo(Body(), _initLocalScale, _unsquishTime).SetEase(_unsquishCurve);
}

void AdButtonAnimation::OnCreated() {
    ButtonAnimation::OnCreated();
    _shineStartPos = _shine->AnchoredPosition();
}

void AdButtonAnimation::OnEnabled() {
    ResetButton();
    if (_isEnableWithBounceAnimation)
        _bounce = ScaleTo(*_adsRewardsContainer, *_bounceLocalScale, _bounceDuration).From(0.0f).SetEase(_bounceCurve);
    // The idle loop waits until the bounce is over, 0.35 seconds by default, and starts at once
    // when there is no bounce.
    StartIdleAnimation(_isEnableWithBounceAnimation ? *_bounceDuration : 0);
}

void AdButtonAnimation::OnDisabled() {
    ButtonAnimation::OnDisabled();
    // The parameter decides only the first enabling; from here on it serves as a flag that is
    // always true.
    _isEnableWithBounceAnimation = true;
    _bounce.Complete();
    ResetButton();
}

void AdButtonAnimation::ButtonSquish() {
    // The idle loop scales the same body, so it has to end before the squish begins.
    ResetButton();
    ButtonAnimation::ButtonSquish();
}

void AdButtonAnimation::ButtonUnsquish() {
    ButtonAnimation::ButtonUnsquish();
    // A release also arrives after a press that was refused. Nothing was squished then, and a loop
    // that still runs keeps its rhythm.
    if (!_idle.IsActive())
        StartIdleAnimation(_idleDelayTime);
}

// Killing the loop leaves shine and body wherever they were, so each is put back by hand, to the
// values taken in `OnCreated`.
void AdButtonAnimation::ResetButton() {
    _idle.Kill();
    _shine->SetAnchoredPosition(_shineStartPos);
    Body().SetLocalRotation(NoRotation);
    Body().SetLocalScale(_initLocalScale);
}

void AdButtonAnimation::StartIdleAnimation(float delay) {
    // By default a round lasts 0.6 + 0.7 + 2.5 = 3.8 seconds: the sweep, then shake and pulse
    // together, then the pause. The default pulse curve ends at 0, which brings the scale back to
    // where the round found it.
    _idle = Sequence(*this)
                .Append(AnchorXTo(*_shine, _shineFinalX, _shineDuration))
                .Append(ShakeRotation(Body(), Vec3{*_strength}, _idleDuration, _vibrationCount).SetEase(_shakeCurve))
                .Join(ScaleTo(Body(), *_scale, _idleDuration).SetEase(_scaleCurve))
                .AppendInterval(_idleDelayTime)
                .SetDelay(delay)
                .SetLoops(Tween::Endless)
                .TiedTo(WhileEnabled());
}

void InstallButtonAnimations(Plinthos::Installer& installer) {
    installer.InstallComponent<ButtonAnimation>();
    installer.InstallComponent<AdButtonAnimation>();
}

} // namespace Corvantis::Tessary
