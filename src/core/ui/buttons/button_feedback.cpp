// What else makes a button feel like one: its click, its tick, its shine, and a caption that greys out with it.
#include "core/audio/audio_service.h"
#include "core/audio/vibration_service.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

// Plays its sound as the pointer goes down, not on the click, so a press that is dragged off the
// button has sounded too.
class ButtonAudioImpactComponent final : public Component, public IPressHandler {
public:
    explicit ButtonAudioImpactComponent(IAudioService& audio) : _audio(audio) {}

    void OnPointerDown(const PointerEvent&) override {
        // A button that does not answer input stays silent. It is asked at each press, so a change
        // of its state needs no listener here.
        if (_button->AnswersInput())
            _audio.PlayFX(*_audioClipKey);
    }

private:
    IAudioService& _audio;
    Ref<Control> _button{this, "control"};
    Param<std::string> _audioClipKey{this, "sound", AudioClipKeys::ButtonClick};
};

// Can tick at two moments, on the press and on the completed click, each with its own switch. With
// both on, one tap vibrates twice.
class ButtonHapticImpactComponent final : public Component, public IPressHandler {
public:
    explicit ButtonHapticImpactComponent(IVibrationService& vibration) : _vibration(vibration) {}

    void OnPointerDown(const PointerEvent&) override { VibrateIf(_vibrateDown); }
    void OnPointerClick(const PointerEvent&) override { VibrateIf(_vibrateUp); }

private:
    // Both moments pass through here, so the button's state is checked anew at each: one that
    // stops answering between press and click gives no second tick.
    void VibrateIf(bool isWanted) const {
        if (isWanted && _button->AnswersInput())
            _vibration.VibrateButton();
    }

    IVibrationService& _vibration;
    Ref<Control> _button{this, "control"};
    Param<bool> _vibrateDown{this, "vibrateDown", true};
    Param<bool> _vibrateUp{this, "vibrateUp"};
};

/// Outlines its label in stone while the button above it is not interactable, and in `edge` again after.
class ButtonCaption final : public Component {
    void OnCreated() override {
        // The control is looked up once, at creation. Without one above it the caption keeps the
        // colours it was given and never changes.
        Control* button = GetNode().GetInParents<Control>();
        if (!button)
            return;
        button->InteractableChanged.Add(this, &ButtonCaption::Show);
        // The event reports only later changes, so a button that starts out disabled has to be
        // shown as such here. One that starts enabled keeps the label's own colours until its
        // first change.
        if (!button->IsInteractable())
            Show(false);
    }

    // Outline and shadow take the same colour; the fill of the letters is left alone.
    void Show(bool isInteractable) {
        const Color edge = isInteractable ? *_edge : *_disabledEdge;
        _label->SetOutlineColor(edge);
        _label->SetShadowColor(edge);
    }

    Ref<Label> _label{this, "label"};
    Param<Color> _edge{this, "edge"};
    Param<Color> _disabledEdge{this, "disabledEdge", Color::FromRgb(0x4A4F4A)};
};

/// Sweeps its node to `finalX` now and then, out of step with other buttons.
class ButtonShine final : public Component {
    static constexpr float LongestStartDelay = 3;

    void OnStart() override {
        // The random wait is drawn once but is part of the loop, so it sets the length of each
        // round and not just the start. With the defaults, a draw of 1 gives rounds of 1 + 0.7 +
        // 2.5 = 4.2 seconds, and a draw of 0 gives 3.2.
        Sequence(*this)
            .AppendInterval(GetWorld().GetRandom().Range(0.0f, LongestStartDelay))
            .Append(AnchorXTo(GetNode(), _finalX, _duration))
            .AppendInterval(_delay)
            .SetLoops(Tween::Endless);
    }

    Param<float> _finalX{this, "finalX", 760};
    Param<float> _duration{this, "duration", 0.7f};
    Param<float> _delay{this, "delay", 2.5f};
};

} // namespace

void InstallButtonFeedback(Plinthos::Installer& installer) {
    installer.InstallComponent<ButtonAudioImpactComponent>();
    installer.InstallComponent<ButtonHapticImpactComponent>();
    installer.InstallComponent<ButtonCaption>();
    installer.InstallComponent<ButtonShine>();
}

} // namespace Corvantis::Tessary
