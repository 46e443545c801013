// The motion and the sound of popups.
#include "core/ui/popups/popup_animation.h"

#include "core/audio/audio_service.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <iterator>

namespace Corvantis::Tessary {

using namespace Engine;

namespace {

constexpr float SteppedBackScale = 0.8f;
constexpr float StepTime = 0.2f;
/// Leaves a hair between a stepped-back popup and the edge of the frame over it.
constexpr float StepMargin = 0.97f;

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
    WantLateUpdate();
    const float factor = Factor();
    _sequence.Kill();
    _target->SetLocalScale(_initScale * factor);
    _sequence = Sequence(*this)
                    .Append(ScaleTo(*_target, _firstPartScale * factor, _firstPartTime).SetEase(_firstPartCurve))
                    .Append(ScaleTo(*_target, _secondPartScale * factor, _secondPartTime).SetEase(_secondPartCurve))
                    .OnComplete([this] { AnimationComplete(); });
}

// Layout comes after the late update, so the frame may take a frame or two to have its size.
void PopupAnimation::OnLateUpdate(float) {
    PopupAnimation* below = SteppingBackBelow();
    if (!below || !_panel || _open.IsClosed())
        return WantLateUpdate(false);
    const Rect now = ScreenRect(*_panel);
    if (now.IsEmpty() || _target->LocalScale().x == 0)
        return;
    WantLateUpdate(false);
    // Where the frame will stand once the window has come to rest.
    const Vec2 pivot = ScreenPosition(*_target);
    const float rest = Factor() / _target->LocalScale().x;
    below->StepBehind({pivot + (now.Min - pivot) * rest, pivot + (now.Max - pivot) * rest});
}

Helmsa::Promise<> PopupAnimation::PlayClosing() {
    _open.Close();
    _sequence.Kill();
    _group->SetInteractable(false);
    _sequence = Sequence(*this)
                    .Append(ScaleTo(*_target, _closingScale * Factor(), _closingTime).SetEase(Ease::InQuad))
                    .Join(FadeTo(*_group, 0, _closingTime).SetEase(Ease::InQuad))
                    .OnComplete([this] {
                        if (PopupAnimation* below = SteppingBackBelow())
                            below->StepForward();
                    });
    return _sequence.Ended();
}

// The popups of a layer are the views side by side in its container, the latest on top.
PopupAnimation* PopupAnimation::SteppingBackBelow() const {
    const auto* view = GetNode().GetInParents<Plinthos::ViewBase>();
    const Node* container = view ? view->GetNode().Parent() : nullptr;
    if (!container)
        return nullptr;
    const auto& views = container->Children();
    auto self = std::ranges::find(views, &view->GetNode(), &std::shared_ptr<Node>::get);
    const auto below = std::find_if(std::make_reverse_iterator(self), views.rend(),
                                    [](const std::shared_ptr<Node>& each) { return each->IsActive(); });
    if (below == views.rend())
        return nullptr;
    auto* animation = (*below)->GetInChildren<PopupAnimation>();
    return animation && animation->_stepsBack ? animation : nullptr;
}

// Both areas fill the same room, so the popup shrinks towards the middle of the frame over it.
void PopupAnimation::StepBehind(const Rect& frame) {
    if (!_area || _open.IsClosed() || Factor() == 0 || frame.IsEmpty())
        return;
    // The reaches are measured as the popup stands now, against the scale of its area and window at rest.
    const float shown = _area->LocalScale().x * _target->LocalScale().x / Factor();
    const Vec2 middle = ScreenPosition(*_area);
    const Rect drawn = DrawnBounds(*_area);
    float target = SteppedBackScale;
    const auto fit = [&](float room, float reach) {
        if (room > 0 && reach > 0)
            target = std::min(target, StepMargin * room * shown / reach);
    };
    fit(frame.Max.x - middle.x, drawn.Max.x - middle.x);
    fit(middle.x - frame.Min.x, middle.x - drawn.Min.x);
    fit(frame.Max.y - middle.y, drawn.Max.y - middle.y);
    fit(middle.y - frame.Min.y, middle.y - drawn.Min.y);
    _step.Kill();
    _step = ScaleTo(*_area, target, StepTime).SetEase(Ease::OutCubic);
}

void PopupAnimation::StepForward() {
    if (!_area || _open.IsClosed())
        return;
    _step.Kill();
    _step = ScaleTo(*_area, 1, StepTime).SetEase(Ease::OutCubic);
}

void InstallPopupAnimation(Plinthos::Installer& installer) {
    installer.InstallComponent<PopupScaler>();
    installer.InstallComponent<PopupAnimation>();
    installer.InstallComponent<PopupSounds>();
}

} // namespace Corvantis::Tessary
