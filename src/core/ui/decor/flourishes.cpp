// Each effect replaces its own earlier run.
#include "core/ui/decor/flourishes.h"

#include "engine/tween/tweens.h"

namespace Corvantis::Tessary {

using namespace Engine;

void ScaleBounce::PlayAnim() {
    // Completing puts the node back at its initial scale, so each bounce starts from rest.
    _seq.Complete();
    _seq = Sequence(*this)
               .Append(ScaleTo(GetNode(), *_scaleAtMaximum, _firstPartDuration).SetEase(_firstPartEase))
               .Append(ScaleTo(GetNode(), _initScale, _secondPartDuration).SetEase(_secondPartEase));
}

void PortalLevelGlitterWipeAnim::PlayAnimation() {
    _sequence.Kill();
    _sequence = Sequence(*this);
    _particleContainer->SetActive(true);
    // Joined, so the particles travel together and the whole wipe lasts one `_wipeDuration`. The
    // end's position is read here, once; moving that node later does not redirect them.
    for (Node* particle : _wipeParticles)
        _sequence.Join(MoveTo(*particle, _end->WorldPosition(), _wipeDuration).SetEase(_wipeCurve));
}

void PortalProgressBarAnimation::PlayAnim(float duration) {
    _sequence.Complete();
    // With a duration of 1 and the default 0.15, the glow rises until 0.15, holds, and fades from
    // 0.85 to 1. The two fades stay apart only if `duration` is at least twice the transition
    // time.
    const float fadeOutAt = duration - _glowTransitionTime;
    _sequence = Sequence(*this)
                    .Insert(0, FadeTo(*_glow, 1, _glowTransitionTime))
                    .Insert(fadeOutAt, FadeTo(*_glow, 0, _glowTransitionTime));
    if (_fx) {
        _fx->Play();
        _sequence.InsertCallback(fadeOutAt, [this] { _fx->Stop(); });
    }
}

} // namespace Corvantis::Tessary
