// The part of an item that the pointer holds and clicks.
#pragma once

#include "engine/physics/physics.h"
#include "helmsa/mutable.h"
#include "models/game_input/game_input.h"

namespace Corvantis::Tessary {

/// A tap is a press on the item, which holds it, and a release on it. Sliding off lets go without a click.
class ItemClickHandler final : public Engine::Component, public Engine::IPointerOverHandler {
public:
    struct ItemData {
        std::string Id;
        bool IsSpecial = false;
    };

    explicit ItemClickHandler(IGameInputService& gameInput) : _gameInput(gameInput) {}

    Helmsa::Event<> OnClicked;
    /// What the improved mode ranks the item by. None while its view shows nothing.
    std::optional<ItemData> Data;

    Helmsa::IBindable<bool> Hold() const { return _hold; }
    void SetHold(bool isHeld) { _hold.SetValue(isHeld); }
    void Click() const { OnClicked(); }
    /// Ends the hold, with a click if there was one.
    void Release();

private:
    void OnPointerOver() override;
    void OnPointerLeft() override;

    IGameInputService& _gameInput;
    Helmsa::Mutable<bool> _hold{false};
};

} // namespace Corvantis::Tessary
