// A tab that is switched half way goes on from where it stands.
#include "core/ui/paging/navigation_tab_animation.h"

#include "engine/tween/tweens.h"

namespace Corvantis::Tessary {

using namespace Engine;

// Switches a tab's look between selected and deselected, and separately its button and sprite
// between usable and not. Both animations run through the one _seq, and each kills the sequence
// before it so that two never drive the same properties.
void NavigationTabAnimation::SetInteractable(bool isInteractable) {
    _button->SetInteractable(isInteractable);
    _icon->SetSprite(isInteractable ? *_activeSprite : *_inactiveSprite);
}

void NavigationTabAnimation::PlaySelectAnimation() {
    const float time = _animDuration;
    Node& icon = _icon->GetNode();
    _seq.Kill();
    // The background appears at once instead of fading in; this also restores the alpha that a
    // deselection took away.
    _selectedBG->SetColor(Color::White());
    // The inserted scale starts at half time and lasts the full time: at a duration of 1 the icon
    // peaks at 0.5 and settles at 1.5, after the width and caption finish at 1.
    _seq = Sequence(*this)
               .Append(PreferredWidthTo(*_layoutElement, _selectedPreferredWidth, time).SetEase(Ease::Linear))
               .Join(ScaleTo(icon, *_selectedIconBounceScale, time / 2))
               .Join(AnchorTo(icon, _selectedIconPos, time / 2))
               .Join(ColorTo(*_tabLabel, Color::White(), time))
               .Insert(time / 2, ScaleTo(icon, *_selectedIconScale, time));
}

void NavigationTabAnimation::PlayDeselectAnimation() {
    const float time = _animDuration;
    Node& icon = _icon->GetNode();
    _seq.Kill();
    _seq = Sequence(*this)
               .Append(PreferredWidthTo(*_layoutElement, _deselectedPreferredWidth, time).SetEase(Ease::Linear))
               .Join(AnchorTo(icon, {0, 0}, time))
               .Join(ScaleTo(icon, 1, time))
               .Join(FadeTo(*_tabLabel, 0, time))
               .Join(FadeTo(*_selectedBG, 0, time))
               .SetEase(_animEase);
}

void NavigationTabAnimation::SetSelectedInstantly(bool isSelected) {
    if (isSelected)
        PlaySelectAnimation();
    else
        PlayDeselectAnimation();
    // Jumping to the end of the sequence just built keeps the instant result equal to the animated
    // one.
    _seq.Complete();
}

} // namespace Corvantis::Tessary
