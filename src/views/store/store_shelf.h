// The cards of a window, in the order of its items. Cards that leave the list are kept for when it changes again.
#pragma once

#include "views/store/store_item_view.h"

namespace Corvantis::Tessary {

/// Sits on the layout group that holds the cards. A child named after a `StoreType` is a heading, which is shown
/// where the list turns to items of that type.
class StoreShelf final : public Engine::Component {
public:
    Helmsa::Event<const StoreItemModel&> PurchaseRequested;

    /// An item that has no template is logged and left out.
    void Show(const StoreItems& items);
    const std::vector<StoreItemView*>& Cards() const { return _shown; }
    /// Puts the card aside for a later list. A card that this shelf did not make is logged and destroyed.
    void Release(StoreItemView& card);

private:
    StoreItemView* TakeCard(const StoreItemModel& item);
    void PlaceHeading(StoreType type);

    /// The template of a card by the item's id, or else by its type.
    Engine::Param<StyleTable<std::string>> _templates{this, "cards"};
    std::vector<StoreItemView*> _shown;
    std::vector<StoreItemView*> _spare;
    /// Every card that this shelf made, for as long as the shelf lives.
    std::vector<const StoreItemView*> _made;
};

} // namespace Corvantis::Tessary
