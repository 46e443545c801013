/*
 * Fills one entry's icon and count and decides which item ids it answers for, so that a list can
 * find and update its entry by id.
 */
#include "views/lose_items/item_display_component.h"

#include "core/assets/item.h"
#include "core/localization/format.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {

void ItemDisplayComponent::SetData(std::string id, Engine::SpritePtr icon, int count) {
    _id = std::move(id);
    _icon->SetSprite(std::move(icon));
    SetCount(count);
}

void ItemDisplayComponent::SetCount(int count) {
    _count->SetText(Format(*_format, count));
}

// Any id but a coloured hammer's must match exactly.
bool ItemDisplayComponent::StandsFor(const std::string& id) const {
    return id == _id || (IsColoredHammer(id) && IsColoredHammer(_id));
}

void InstallItemDisplayComponent(Plinthos::Installer& installer) {
    installer.InstallComponent<ItemDisplayComponent>();
}

} // namespace Corvantis::Tessary
