// Reuses a card only for an item of the id and the type that it was made for, the card put aside last first.
#include "views/store/store_shelf.h"

#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "helmsa/enum_names.h"
#include "helmsa/logger.h"

#include <algorithm>
#include <utility>

namespace Corvantis::Tessary {

// Lays out one card for each item that has a template. All shown cards are first put aside and all
// children hidden; then each item takes a spare card or a new one, which is moved to the end so
// that the children follow the order of the items. A heading goes in before a card whose type
// differs from that of the card before it. `_shown` and `_spare` hold the cards by their use,
// while `_made` tells which cards belong to this shelf.
void StoreShelf::Show(const StoreItems& items) {
    // Empties `_shown` before the loop, so that `_shown.back()` below speaks only of the new list.
    for (StoreItemView* card : std::exchange(_shown, {}))
        Release(*card);
    // This hides the headings too, and `PlaceHeading` relies on it: an active heading means one
    // already placed in this pass.
    for (const auto& child : GetNode().Children())
        child->SetActive(false);

    for (const StoreItemModel& item : items) {
        StoreItemView* card = TakeCard(item);
        if (!card)
            continue;
        // The first card gets no heading. Two bundles and then a simple item show only the heading
        // for the simple type, moved to the end just before its card is.
        if (!_shown.empty() && _shown.back()->Item().Type != item.Type)
            PlaceHeading(item.Type);
        card->GetNode().SetAsLastSibling();
        card->SetActive(true);
        card->Init(item);
        _shown.push_back(card);
    }
}

void StoreShelf::Release(StoreItemView& card) {
    if (std::ranges::find(_made, &card) == _made.end()) {
        Helmsa::Logger::LogError(
            "storeItemView released, but is created without this specific factory! It will be destroyed.");
        return card.GetNode().Destroy();
    }
    card.SetActive(false);
    _spare.push_back(&card);
}

StoreItemView* StoreShelf::TakeCard(const StoreItemModel& item) {
    const auto isFor = [&](const StoreItemView* card) {
        return card->Item().Id == item.Id && card->Item().Type == item.Type;
    };
    if (const auto spare = std::ranges::find_if(_spare.rbegin(), _spare.rend(), isFor); spare != _spare.rend()) {
        StoreItemView* card = *spare;
        // The base of a reverse iterator points one past its element, so it is advanced first.
        // With spares A, B and C and a match on C, this erases C and not the end.
        _spare.erase(std::next(spare).base());
        return card;
    }

    const std::string* key = _templates->Find(item.Id);
    if (!key)
        key = _templates->Find(Helmsa::NameOf(item.Type));
    if (!key) {
        Helmsa::Logger::LogError("No template for store item " + item.Id);
        return nullptr;
    }
    auto* card = GetWorld().Get<Engine::Templates>().Instantiate(*key, GetNode()).Get<StoreItemView>();
    _made.push_back(card);
    // Bound once, when the card is made. A spare card keeps the binding, so binding again on reuse
    // would send one press twice.
    card->PurchaseButtonClick.Add(this, [this](const StoreItemModel& bought) { PurchaseRequested(bought); });
    return card;
}

void StoreShelf::PlaceHeading(StoreType type) {
    // A type that comes back later in the list does not move its heading, which stays above the
    // first run of that type.
    if (Engine::Node* heading = GetNode().Find(Helmsa::NameOf(type)); heading && !heading->IsActiveSelf()) {
        heading->SetAsLastSibling();
        heading->SetActive(true);
    }
}

} // namespace Corvantis::Tessary
