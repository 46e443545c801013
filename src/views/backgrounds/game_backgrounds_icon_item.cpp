#include "views/backgrounds/game_backgrounds_icon_item.h"

#include "plinthos/installer.h"

namespace Corvantis::Tessary {

void GameBackgroundsIconItem::Init(const GameBackgroundItem& item) {
    _shown.End();
    _item = &item;
    _button->Clicked.Add(_shown, [this] { OnClick(_item); });
    item.Icon.Bind(_shown, [this](const Engine::SpritePtr& sprite) { _icon->SetSprite(sprite); });
}

void InstallGameBackgroundsIconItem(Plinthos::Installer& installer) {
    installer.InstallComponent<GameBackgroundsIconItem>();
}

} // namespace Corvantis::Tessary
