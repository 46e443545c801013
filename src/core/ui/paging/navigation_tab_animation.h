// One tab of the main screen's bar: selected, it widens, lifts its icon and shows its caption.
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"

namespace Corvantis::Tessary {

// Holds the parts of one tab and the values its two animations move between. A click is only
// passed on through OnClick and selects nothing by itself, so the owner has to play the select
// animation on one tab and the deselect animation on another. Whether the tab can be clicked is
// independent of whether it is selected.
class NavigationTabAnimation final : public Engine::Component {
public:
    Helmsa::Event<>& OnClick() const { return _button->Clicked; }

    bool Interactable() const { return _button->IsInteractable(); }
    /// The icon shows it too.
    void SetInteractable(bool isInteractable);

    void PlaySelectAnimation();
    void PlayDeselectAnimation();
    void SetSelectedInstantly(bool isSelected);

private:
    Engine::Ref<Engine::Button> _button{this, "control"};
    Engine::Ref<Engine::LayoutElement> _layoutElement{this, "layoutElement"};
    Engine::Ref<Engine::Image> _icon{this, "icon"};
    Engine::Ref<Engine::Label> _tabLabel{this, "tabLabel"};
    Engine::Ref<Engine::Image> _selectedBG{this, "selectedBG"};
    Engine::Param<Engine::SpritePtr> _activeSprite{this, "activeSprite"};
    Engine::Param<Engine::SpritePtr> _inactiveSprite{this, "inactiveSprite"};
    // In seconds for a deselection; a selection takes half as long again, since the icon settles
    // late.
    Engine::Param<float> _animDuration{this, "animDuration", 1};
    Engine::Param<float> _selectedPreferredWidth{this, "selectedPreferredWidth", 460};
    Engine::Param<float> _deselectedPreferredWidth{this, "deselectedPreferredWidth", 310};
    // The icon overshoots to this scale before easing back to selectedIconScale; deselected, it
    // returns to 1.
    Engine::Param<float> _selectedIconBounceScale{this, "selectedIconBounceScale", 1.25f};
    Engine::Param<float> _selectedIconScale{this, "selectedIconScale", 1.1f};
    Engine::Param<Engine::Vec2> _selectedIconPos{this, "selectedIconPos", {0, 77}};
    // Shapes the deselection only.
    Engine::Param<Engine::Ease> _animEase{this, "animEase"};
    Engine::Tween _seq;
};

} // namespace Corvantis::Tessary
