// Reuses a card only for the item that it was made for.
#include "views/store/store_shelf.h"

#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "helmsa/enum_names.h"
#include "helmsa/logger.h"

namespace Corvantis::Tessary {

void StoreShelf::Show(const StoreItems& items) {
    _spare.insert(_spare.end(), _shown.begin(), _shown.end());
    _shown.clear();
    for (const auto& child : GetNode().Children())
        child->SetActive(false);

    for (const StoreItemModel& item : items) {
        StoreItemView* card = TakeCard(item);
        if (!card)
            continue;
        if (!_shown.empty() && _shown.back()->Item().Type != item.Type)
            PlaceHeading(item.Type);
        card->GetNode().SetAsLastSibling();
        card->SetActive(true);
        card->Init(item);
        _shown.push_back(card);
    }
}

StoreItemView* StoreShelf::TakeCard(const StoreItemModel& item) {
    const auto spare = std::ranges::find(_spare, item.Id, [](StoreItemView* card) { return card->Item().Id; });
    if (spare != _spare.end()) {
        StoreItemView* card = *spare;
        _spare.erase(spare);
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
    card->PurchaseButtonClick.Add(this, [this](const StoreItemModel& bought) { PurchaseRequested(bought); });
    return card;
}

void StoreShelf::PlaceHeading(StoreType type) {
    if (Engine::Node* heading = GetNode().Find(Helmsa::NameOf(type)); heading && !heading->IsActiveSelf()) {
        heading->SetAsLastSibling();
        heading->SetActive(true);
    }
}

} // namespace Corvantis::Tessary
