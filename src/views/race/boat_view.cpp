/*
 * Moves a boat along its lane by turning its score into a share of the track and tweening the
 * anchors to it. Init puts the boat at its previous score and then calls Sail, which can be called
 * again whenever the scores have changed. Sail and ShowBadge both mark what they have shown as
 * seen, so that a later call animates only what is new.
 */
#include "views/race/boat_view.h"

#include "engine/tween/tweens.h"
#include "models/race/race_service.h"

#include <algorithm>
#include <cmath>

namespace Corvantis::Tessary {
namespace {

constexpr float PauseBetweenBadges = 0.7f;

// With a target of 30, 15 levels give 0.5 and 40 are held at 1. A target of 0 is divided as 1.
float ProgressOf(int levels, int targetLevelCount) {
    return std::clamp(static_cast<float>(levels) / static_cast<float>(std::max(targetLevelCount, 1)), 0.0f, 1.0f);
}

} // namespace

void BoatView::Init(ContestantPtr boat, int targetLevelCount, int lane) {
    _boat = std::move(boat);
    _card->Init(*_boat);
    _livery->SetStyle(std::to_string(lane));
    _targetLevelCount = targetLevelCount;
    PlaceBoat(ProgressOf(_boat->PreviousScore(), targetLevelCount));
    Sail();
}

void BoatView::Sail() {
    _level->SetText(std::to_string(_boat->Score()));
    // The new move starts from the anchor the boat has reached, so a boat caught midway sails on
    // without a jump.
    _move.Kill();
    _move = TweenValue(*this, _boatNode->AnchorMin().x, ProgressOf(_boat->Score(), _targetLevelCount), _movementTime,
                       [this](float progress) { PlaceBoat(progress); });
    _boat->UpdatePreviousScore();
    ShowBadge();
}

void BoatView::FitToLane() {
    const float scale = std::min(1.0f, GetNode().Size().y / *_fullHeight);
    // A lane that has no height yet gives 0, and the earlier scale is kept.
    if (!std::isfinite(scale) || scale <= 0)
        return;
    _card->GetNode().SetLocalScale(scale);
    _boatNode->SetLocalScale(scale);
}

// By anchors, so that a boat keeps its share of the track when the window changes its size.
void BoatView::PlaceBoat(float progress) {
    _boatNode->SetAnchors({progress, _boatNode->AnchorMin().y}, {progress, _boatNode->AnchorMax().y});
    _wake->SetAnchorMax({progress, _wake->AnchorMax().y});
}

void BoatView::ShowBadge() {
    // Stops a swap that is still in its pause, so that it cannot put its medal over this one.
    _badgeSwap.End();
    _badge->SetActive(IsWinningPlace(_boat->Place()));
    if (!IsWinningPlace(_boat->Place()))
        return;
    _badge->SetPlace(_boat->PreviousPlace());
    if (_boat->PreviousPlace() == _boat->Place())
        _badgeAnimation->Play("BadgeIdle");
    else
        SwapBadge(_badgeSwap);
}

Helmsa::Promise<> BoatView::SwapBadge([[maybe_unused]] Helmsa::Scope swap) {
    // Marked as seen before the pause, so a repeated ShowBadge goes to the idle medal.
    _boat->UpdatePreviousPlace();
    _badgeAnimation->Play("BadgeHide");
    co_await Delay(_badgeAnimation->Length("BadgeHide") + PauseBetweenBadges);
    _badge->SetPlace(_boat->Place());
    _badgeAnimation->Play("BadgeShow");
}

} // namespace Corvantis::Tessary
