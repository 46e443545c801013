// Things to tap.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace Engine {

/// Takes the pointer over its whole rectangle, with or without a picture, and `touchPadding` beyond it.
class Control : public CanvasElement, public IPressHandler {
public:
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool isInteractable);
    /// Enabled and interactable, as every group above it is.
    bool AnswersInput() const;
    bool IsPressed() const { return _isPressed; }

    Helmsa::Event<bool> PressedChanged;
    Helmsa::Event<bool> InteractableChanged;

    bool TakesPointer(Vec2 point) const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnDisabled() override { SetPressed(false); }
    /// It was pressed or let go, or became interactable or not.
    virtual void OnStateChanged() {}

private:
    void SetPressed(bool isPressed);

    Param<bool> _interactable{this, "interactable", true};
    Param<Insets> _touchPadding{this, "touchPadding"};
    bool _isPressed = false;
};

/// Its `image`, by default the one on its own node, shows `pressedSprite` or `disabledSprite` when it has them, and
/// its `face` sinks by `pressDrop`.
class Button : public Control {
public:
    Helmsa::Event<> Clicked;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreated() override { OnStateChanged(); }
    void OnStateChanged() override;

private:
    void ShowSprite(const SpritePtr& sprite);

    OptionalRef<Image> _image{this, "image"};
    Param<SpritePtr> _pressedSprite{this, "pressedSprite"};
    Param<SpritePtr> _disabledSprite{this, "disabledSprite"};
    OptionalRef<Node> _face{this, "face"};
    Param<float> _pressDrop{this, "pressDrop"};
    std::optional<SpritePtr> _restingSprite;
    float _drop = 0;
};

/// Shows its `on` node or its `off` node.
class Toggle : public Control {
public:
    bool IsOn() const { return _isOn; }
    void SetOn(bool isOn);
    void SetOnWithoutNotify(bool isOn);

    Helmsa::Event<bool> ValueChanged;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreated() override { SetOnWithoutNotify(_isOn); }

private:
    Param<bool> _isOn{this, "isOn"};
    OptionalRef<Node> _on{this, "on"};
    OptionalRef<Node> _off{this, "off"};
};

} // namespace Engine
