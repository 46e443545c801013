// A background as an icon to tap, with a check mark for the chosen one.
#pragma once

#include "engine/ui/controls/button.h"
#include "models/backgrounds/game_backgrounds.h"

namespace Corvantis::Tessary {

class GameBackgroundsIconItem final : public Engine::Component {
public:
    Helmsa::Event<const GameBackgroundItem*> OnClick;

    /// May be called again, with another background.
    void Init(const GameBackgroundItem& item);
    const std::string& BackgroundItemId() const { return _item->Id; }

    void Select() { SetSelected(true); }
    void Deselect() { SetSelected(false); }
    void SetSelected(bool isSelected) { _checkMark->SetActive(isSelected); }

private:
    void OnDestroyed() override { _shown.End(); }

    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<Engine::Image> _icon{this, "icon"};
    Engine::Ref<Engine::Node> _checkMark{this, "checkMark"};

    const GameBackgroundItem* _item = nullptr;
    Helmsa::Lifetime _shown;
};

/// Puts the backgrounds on the icons in order, as many as there are icons, and checks the selected one.
void ShowBackgroundIcons(const Engine::Refs<GameBackgroundsIconItem>& icons,
                         const std::vector<const GameBackgroundItem*>& items, const GameBackgroundItem* selected);

} // namespace Corvantis::Tessary
