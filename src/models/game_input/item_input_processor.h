// Chooses, among the items near a touch that hit none, the one that the player most likely meant.
#pragma once

#include "models/game_field/stash.h"
#include "models/game_input/item_click_handler.h"

#include <span>

namespace Corvantis::Tessary {

struct ItemInputPayload {
    ItemClickHandler* ClickHandler = nullptr;
    /// Where the item was touched, as a screen point with its depth.
    Engine::Vec3 ScreenPoint{0};
    bool InsideInnerRadius = false;
};

/// An item that would make a triple beats one that would make a pair, and that beats any other, which must also be
/// inside the inner radius. Among equals the closest wins. `areaTouched` goes from the camera outward.
ItemClickHandler* ChooseTouchedHandler(Engine::Vec2 inputScreenPos, std::span<const ItemInputPayload> areaTouched,
                                       const Stash& stash);

} // namespace Corvantis::Tessary
