// The fill spans from its parent's start to the fraction; a maximum of 0 shows an empty bar.
#include "kestrow/progress_bar.h"

#include "engine/tween/tweens.h"

#include <algorithm>

namespace Corvantis::Shared::Kestrow {

using namespace Engine;

// Each setter and `OnCreated` end here. The maximum is stored first because the value is then held
// to it, so lowering the maximum cuts the value for good: 80 of 100 becomes 50 of 50, and stays 50
// when the maximum rises again.
void ProgressBar::Redraw(float value, float maxValue, bool flashes) {
    _maxValue = maxValue > 0 ? maxValue : 0;
    _value = value > 0 ? std::min(value, *_maxValue) : 0;

    if (_foregroundRect) {
        // With a maximum of 0 the division would be 0 / 0, so the fraction is set to 0 outright.
        const float fraction = _maxValue > 0 ? _value / _maxValue : 0;
        _foregroundRect->SetAnchorMax(_orientation == Orientation::Horizontal ? Vec2{fraction, 1} : Vec2{1, fraction});
        _foregroundRect->SetOffsets({0, 0}, {0, 0});
    }
    if (!_needAnimating)
        return;
    if (flashes && _foregroundRect)
        Flash();
    FadeOut();
}

void ProgressBar::Flash() {
    for (Graphic* glow : _glowImages)
        glow->SetAlpha(1);
    for (Particles* fx : _fxs) {
        fx->SetActive(true);
        fx->Play();
    }
}

void ProgressBar::FadeOut() {
    for (Particles* fx : _fxs) {
        fx->Stop();
        fx->SetActive(false);
    }
    // An earlier fade must end first, or two would drive the same alphas.
    _sequence.Kill();
    _sequence = Sequence(*this);
    for (Graphic* glow : _glowImages)
        _sequence.Join(FadeTo(*glow, 0, _transitionTime));
}

} // namespace Corvantis::Shared::Kestrow
