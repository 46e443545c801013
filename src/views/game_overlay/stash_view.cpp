/*
 * Animates one stash slot with tweens whose timing and curves come from ItemAnimations. PlayShow
 * moves and scales the root, while PlayBounce punches the slot's own node and flashes the lit
 * shelf image over it.
 */
#include "views/game_overlay/stash_view.h"

#include "engine/tween/tweens.h"
#include "plinthos/installer.h"
#include "views/item3d/item_animations.h"

namespace Corvantis::Tessary {

using namespace Engine;

void StashView::PlayBounce() {
    // A bounce ends where it began, so finishing the last one puts the shelf back at rest.
    _bounce.Complete();

    const BouncingAnimation& bounce = ItemAnimations::Bouncing;
    _bounce = Sequence(*this)
                  .Append(FadeTo(*_highlightShelveImage, 1, bounce.Time / 2))
                  .Append(FadeTo(*_highlightShelveImage, 0, bounce.Time / 2))
                  .Insert(0, PunchPosition(GetNode(), bounce.PunchUI, bounce.Time, bounce.Vibrato, bounce.Elastity));
}

void StashView::PlayShow(float duration) {
    const ShowStashAnimation& show = ItemAnimations::ShowStash;
    AnchorYTo(*_root, 0, duration).SetEase(show.PositionCurve);
    ScaleTo(*_root, 1, duration).SetEase(show.ScaleCurve);
}

void StashView::ChangeShelveSprite(SpritePtr shelve, SpritePtr highlightShelve) {
    _shelveImage->SetSprite(std::move(shelve));
    _highlightShelveImage->SetSprite(std::move(highlightShelve));
}

void InstallStashView(Plinthos::Installer& installer) {
    installer.InstallComponent<StashView>();
}

} // namespace Corvantis::Tessary
