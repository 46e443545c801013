// The states of buttons and toggles.
#include "engine/ui/controls/button.h"

namespace Engine {

// Turns pointer events and changes of interactability into states, and states into looks.
// SetInteractable and SetPressed call OnStateChanged before raising their own event, so listeners
// find the picture already updated. Button and Toggle ask AnswersInput again at the click, because
// a group may have been disabled since the press.
void Control::SetInteractable(bool isInteractable) {
    if (_interactable == isInteractable)
        return;
    // Stored before the press is dropped, so that PressedChanged listeners already read the new
    // value.
    _interactable = isInteractable;
    SetPressed(false);
    OnStateChanged();
    InteractableChanged(isInteractable);
}

// What goes at the end of the frame still shows until then, but takes no more taps.
bool Control::AnswersInput() const {
    for (const Node* node = &GetNode(); node; node = node->Parent()) {
        if (node->IsDoomed())
            return false;
        if (const auto* group = node->Get<CanvasGroup>(); group && group->IsEnabled() && !group->IsInteractable())
            return false;
    }
    return _interactable && IsActiveAndEnabled();
}

bool Control::TakesPointer(Vec2 point) const {
    const Insets& padding = _touchPadding;
    return GetNode().LocalRect().Inset({-padding.Left, -padding.Top, -padding.Right, -padding.Bottom}).Contains(point);
}

void Control::OnPointerDown(const PointerEvent&) {
    SetPressed(AnswersInput());
}

void Control::OnPointerUp(const PointerEvent&) {
    SetPressed(false);
}

void Control::SetPressed(bool isPressed) {
    if (std::exchange(_isPressed, isPressed) == isPressed)
        return;
    OnStateChanged();
    PressedChanged(isPressed);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (AnswersInput())
        Clicked();
}

void Button::OnStateChanged() {
    ShowSprite(!IsInteractable() ? *_disabledSprite : IsPressed() ? *_pressedSprite : nullptr);
    const float drop = IsPressed() ? *_pressDrop : 0;
    // Moves by the change in drop alone, which keeps a position set elsewhere meanwhile. With a
    // `pressDrop` of 8, pressing adds 0 - 8 = -8, releasing adds 8 - 0 = 8, and a repeated state
    // adds 0.
    if (_face)
        _face->SetAnchoredPosition(_face->AnchoredPosition() + Vec2{0, std::exchange(_drop, drop) - drop});
}

// An empty sprite stands for whatever the image showed at rest.
void Button::ShowSprite(const SpritePtr& sprite) {
    Image* image = _image ? _image.Get() : GetNode().Get<Image>();
    if (!image)
        return;
    if (sprite) {
        // Recorded once, or going from pressed straight to disabled would take the pressed sprite
        // for the resting one.
        if (!_restingSprite)
            _restingSprite = image->GetSprite();
        image->SetSprite(sprite);
    } else if (_restingSprite) {
        image->SetSprite(*std::exchange(_restingSprite, std::nullopt));
    }
}

void Toggle::SetOn(bool isOn) {
    if (_isOn == isOn)
        return;
    SetOnWithoutNotify(isOn);
    ValueChanged(isOn);
}

// Does not return early on an equal value: OnCreated passes the current one to bring both nodes in
// line.
void Toggle::SetOnWithoutNotify(bool isOn) {
    _isOn = isOn;
    if (_on)
        _on->SetActive(isOn);
    if (_off)
        _off->SetActive(!isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (AnswersInput())
        SetOn(!_isOn);
}

} // namespace Engine
