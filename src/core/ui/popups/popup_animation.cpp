// The motion and the sound of popups.
#include "core/ui/popups/popup_animation.h"

#include "core/audio/audio_service.h"
#include "engine/tween/tweens.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {

using namespace Engine;

namespace {

class PopupSounds final : public Component {
public:
    explicit PopupSounds(IAudioService& audio) : _audio(audio) {}

private:
    void OnCreated() override { _audio.PlayFX(AudioClipKeys::PopupOpen); }

    IAudioService& _audio;
};

} // namespace

void PopupAnimation::OnCreated() {
    if (_popupScaler)
        _popupScaler->Scale().Bind(_open, this, &PopupAnimation::StartAnimation);
}

void PopupAnimation::OnStart() {
    if (!_popupScaler && !_open.IsClosed())
        StartAnimation();
}

void PopupAnimation::StartAnimation() {
    const float factor = Factor();
    _sequence.Kill();
    _target->SetLocalScale(_initScale * factor);
    _sequence = Sequence(*this)
                    .Append(ScaleTo(*_target, _firstPartScale * factor, _firstPartTime).SetEase(_firstPartCurve))
                    .Append(ScaleTo(*_target, _secondPartScale * factor, _secondPartTime).SetEase(_secondPartCurve))
                    .OnComplete([this] { AnimationComplete(); });
}

Helmsa::Promise<> PopupAnimation::PlayClosing() {
    _open.Close();
    _sequence.Kill();
    _group->SetInteractable(false);
    _sequence = Sequence(*this)
                    .Append(ScaleTo(*_target, _closingScale * Factor(), _closingTime).SetEase(Ease::InQuad))
                    .Join(FadeTo(*_group, 0, _closingTime).SetEase(Ease::InQuad));
    return _sequence.Ended();
}

void InstallPopupAnimation(Plinthos::Installer& installer) {
    installer.InstallComponent<PopupScaler>();
    installer.InstallComponent<PopupAnimation>();
    installer.InstallComponent<PopupSounds>();
}

} // namespace Corvantis::Tessary
