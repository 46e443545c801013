// The dark layer of a tutorial step, with holes through which a tap reaches the button or the item below.
#pragma once

#include "engine/ui/controls/button.h"
#include "models/tutorials/tutorial.h"

namespace Corvantis::Tessary {

class IGameInputService;
class ItemClickHandler;

class TutorialShade final : public Engine::Control, public Engine::IHoverHandler {
public:
    explicit TutorialShade(IGameInputService& gameInput) : _gameInput(gameInput) {}

    /// A tap that ends the step. What lay below a hole has had it by then.
    Helmsa::Event<> Tapped;

    /// With `passesSwipes`, what lies below the dark hears every press and its moves too, so that a drag moves it as
    /// it would without the dark; the tap at its end still ends the step.
    void Show(std::vector<TutorialHole> holes, float power, bool passesSwipes = false);
    /// The first hole that lies at that point of the screen, or null.
    const TutorialHole* HoleAt(Engine::Vec2 screenPoint) const;
    /// Where the holes lie on the screen now, in their order. A hole of no size is there too.
    std::vector<Engine::Rect> HolesOnScreen() const;

private:
    void Draw(Engine::DrawList& list, float opacity) override;
    void OnDisabled() override;
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerMove(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;
    /// Lets go of what a swipe was passed to.
    void EndSwipe(const Engine::PointerEvent& event);
    /// Whether a control below took the tap.
    bool PassOn(const Engine::PointerEvent& event);

    IGameInputService& _gameInput;
    Engine::Param<Engine::Color> _color{this, "color"};
    Engine::Param<Engine::SpritePtr> _holeSprite{this, "holeSprite"};
    std::vector<TutorialHole> _holes;
    float _power = 0;
    bool _passesSwipes = false;
    /// What lay below the press that is being passed on.
    Engine::Handle<Engine::Node> _swiped;
    Engine::Handle<ItemClickHandler> _touchedItem;
};

} // namespace Corvantis::Tessary
