// The components that a canvas draws and asks about the pointer.
#pragma once

#include "engine/scene/fields.h"

namespace Engine {

class DrawList;

/// Points are in the node's own space.
class CanvasElement : public Component {
public:
    /// The list's transform is already the node's. `opacity` comes from the groups above.
    virtual void Draw(DrawList& /*list*/, float /*opacity*/) {}
    virtual bool TakesPointer(Vec2 /*point*/) const { return false; }

    // These three hold for the node and everything below it.
    virtual float GroupOpacity() const { return 1; }
    virtual bool GroupTakesPointer() const { return true; }
    virtual bool Clips() const { return false; }
};

/// Something with a colour that fills its rectangle.
class Graphic : public CanvasElement {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color->A; }
    void SetAlpha(float alpha) { _color = _color->WithAlpha(alpha); }

    bool IsRaycastTarget() const { return _raycast; }
    void SetRaycastTarget(bool isTarget) { _raycast = isTarget; }
    bool TakesPointer(Vec2 point) const override { return _raycast && GetNode().LocalRect().Contains(point); }

protected:
    explicit Graphic(bool isRaycastTarget = true) : _raycast(this, "raycast", isRaycastTarget) {}

    bool HasOwnColor() const { return _color.IsGiven() || _color->WithAlpha(1) != Color::White(); }

private:
    Param<Color> _color{this, "color"};
    Param<bool> _raycast;
};

/// Unseen, but nothing behind its rectangle can be tapped.
class Blocker final : public CanvasElement {
public:
    bool TakesPointer(Vec2 point) const override { return GetNode().LocalRect().Contains(point); }
};

/// Nothing of the node or below it shows, or takes the pointer, outside its rectangle.
class RectMask final : public CanvasElement {
public:
    bool Clips() const override { return true; }
};

/// Fades or disables a node with everything below it.
class CanvasGroup final : public CanvasElement {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    /// Controls below a group that is not interactable still stop taps, but do not answer them.
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool isInteractable) { _interactable = isInteractable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    float GroupOpacity() const override { return glm::clamp(*_alpha, 0.0f, 1.0f); }
    bool GroupTakesPointer() const override { return _blocksRaycasts; }

private:
    Param<float> _alpha{this, "alpha", 1};
    Param<bool> _interactable{this, "interactable", true};
    Param<bool> _blocksRaycasts{this, "blocksRaycasts", true};
};

} // namespace Engine
