/*
 * Binds icons to backgrounds; a tap on an icon raises `OnClick` with the background it shows at
 * that time.
 */
#include "views/backgrounds/game_backgrounds_icon_item.h"

#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {

void GameBackgroundsIconItem::Init(const GameBackgroundItem& item) {
    // Without this, a second `Init` would leave the old bindings alive: one tap would raise
    // `OnClick` twice, and the former background could still change the sprite.
    _shown.End();
    _item = &item;
    _button->Clicked.Add(_shown, [this] { OnClick(_item); });
    item.Icon.Bind(_shown, [this](const Engine::SpritePtr& sprite) { _icon->SetSprite(sprite); });
}

void ShowBackgroundIcons(const Engine::Refs<GameBackgroundsIconItem>& icons,
                         const std::vector<const GameBackgroundItem*>& items, const GameBackgroundItem* selected) {
    // With five backgrounds and three icons the first three are shown; surplus icons are left
    // untouched.
    for (std::size_t index = 0; index < std::min(items.size(), icons.size()); ++index) {
        icons[index].Init(*items[index]);
        icons[index].SetSelected(items[index] == selected);
    }
}

void InstallGameBackgroundsIconItem(Plinthos::Installer& installer) {
    installer.InstallComponent<GameBackgroundsIconItem>();
}

} // namespace Corvantis::Tessary
