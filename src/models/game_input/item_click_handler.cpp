/*
 * Turns the pointer callbacks into a hold and a click while the improved mode is off. With that
 * mode on, both callbacks return without touching the hold.
 */
#include "models/game_input/item_click_handler.h"

namespace Corvantis::Tessary {

void ItemClickHandler::Release() {
    if (_hold.Value())
        Click();
    SetHold(false);
}

void ItemClickHandler::OnPointerOver() {
    if (_gameInput.IsBetterInputActive())
        return;
    if (_gameInput.IsPointerOverUI())
        SetHold(false);
    else if (_gameInput.AreItemsInteractable() && _gameInput.HasActivePointer())
        SetHold(true);
    else
        Release();
}

void ItemClickHandler::OnPointerLeft() {
    if (!_gameInput.IsBetterInputActive())
        SetHold(false);
}

} // namespace Corvantis::Tessary
