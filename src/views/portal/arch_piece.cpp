// A repair, as the piece plays it: it waits for the icons to land, changes into its new look under the dust and sheds
// its glitter.
#include "views/portal/arch_piece.h"

#include "core/audio/audio_clip_keys.h"
#include "engine/tween/tweens.h"
#include "helmsa/enum_names.h"
#include "views/portal/repair_fly_out.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

constexpr float ButtonPopTime = 0.3f;
constexpr float FirstIconFlight = 0.65f;
constexpr float TimePerIcon = 0.1f;
/// The dust hides the change: the old look holds while it rises, gives way to the new one at its thickest, which then
/// holds as it settles.
constexpr float ChangeDelay = 0.35f;
constexpr float ChangeFadeTime = 0.25f;
constexpr float ChangeTime = 1.2f;
/// After the piece's group opens, its button comes back after this and a tenth of a second for each icon that flies.
constexpr float ButtonReturnTime = 4.8f;

/// Holds the look at the opposite of `alpha`, then fades it there once; it never goes back.
Tween ChangeTo(CanvasGroup& look, float alpha) {
    look.SetActive(true);
    look.SetAlpha(1 - alpha);
    return FadeTo(look, alpha, ChangeFadeTime).From(1 - alpha).SetDelay(ChangeDelay).SetEase(Ease::InOutQuad);
}

} // namespace

void PortalLevelOpenButton::Init(const PortalLevelItem& item, SpritePtr resourceIcon) {
    _price->SetText(std::to_string(item.ResourcePrice()));
    _resourceIcon->SetSprite(std::move(resourceIcon));
    // Added before the screen's own handler, so that the press is marked before the repair blocks the screen.
    _button->Clicked.Add(this, [this] { _isClicked = true; });
    item.State().Bind(this, [this](PortalLevelItemState state) {
        _tapMeBubble->SetActive(state == PortalLevelItemState::CanOpen);
        _style->SetStyle(std::string(Helmsa::NameOf(state)));
        _button->SetInteractable(state != PortalLevelItemState::Opened);
    });
}

void PortalLevelOpenButton::SetShown(bool isShown) {
    if (isShown && !GetNode().IsActiveSelf())
        ScaleTo(_style->GetNode(), 1, ButtonPopTime).From(0).SetEase(Ease::OutBack);
    SetActive(isShown);
}

void PortalLevelItemView::Init(PortalLevelItem& item, PortalLevelOpenButton& button, Node& progressTip) {
    _item = &item;
    _button = button;
    Node& place = button.GetNode();
    place.SetLocalPosition(place.Parent()->InverseTransformPoint(_buttonSpot->WorldPosition()));
    _glitter->SetAttractor(progressTip);
    _good->SetActive(item.IsOpened());
    _bad->SetActive(!item.IsOpened());
    // A piece repaired on an earlier visit offers no repair; a fresh repair hides its own button as it plays.
    if (item.IsOpened())
        button.SetShown(false);
    RefreshButton();

    item.IsActive().Bind(this, &PortalLevelItemView::OnActivityChanged);
    const auto onStateChanged = [this](PortalLevelItemState state) {
        if (state == PortalLevelItemState::Opened)
            PlayRepair();
    };
    item.State().Bind(this, onStateChanged, false);
}

void PortalLevelItemView::SetBlocked(bool isBlocked) {
    _isBlocked = isBlocked;
    if (!isBlocked)
        return RefreshButton();
    if (!_button->TakeClick() && !_item->IsOpened())
        _button->SetShown(false);
}

void PortalLevelItemView::RefreshButton() {
    if (!_item->IsOpened())
        _button->SetShown(_item->IsActive().Value() && !_isBlocked);
}

Helmsa::Promise<> PortalLevelItemView::OnActivityChanged(bool isActive) {
    if (!isActive)
        co_return _button->SetShown(false);
    if (_item->IsOpened())
        co_return;
    _item->MarkSeen();
    co_await Delay(ButtonReturnTime +
                   TimePerIcon * static_cast<float>(std::min(_item->ResourcePrice(), MaxFlyingResources)));
    RefreshButton();
}

Helmsa::Promise<> PortalLevelItemView::PlayRepair() {
    co_await Delay(FirstIconFlight +
                   TimePerIcon * static_cast<float>(std::min(_item->ResourcePrice(), MaxFlyingResources)));
    _button->SetShown(false);
    _openParticle.Instantiate(_buttonSpot);
    ChangeTo(_bad, 0);
    co_await ChangeTo(_good, 1);
    co_await Delay(ChangeTime - ChangeDelay - ChangeFadeTime);
    _bad->SetActive(false);
    _bad->SetAlpha(1);
    _audio.PlayFX(AudioClipKeys::BuildHit);
    _glitter->Play();
}

} // namespace Corvantis::Tessary
