// A card shows its arch closed behind a board, open and broken, or repaired under a banner.
#include "views/portal/arch_card.h"

#include "core/assets/asset_paths.h"
#include "engine/tween/tweens.h"

namespace Corvantis::Tessary {
namespace {

constexpr float ButtonPopTime = 0.3f;

} // namespace

// The pieces are bound as well as the arch, because a single repair can change a piece while the
// arch stays open. OnStateChanged calls ShowPieces itself, so either path ends in the same look.
void PortalArchView::Init(PortalArchLevel& arch, CustomScroller& scroller, std::function<bool()> isPopupOpen) {
    _arch = &arch;
    _scroller = scroller;
    _isPopupOpen = std::move(isPopupOpen);
    if (!_anchor->IsActiveAndEnabled())
        _anchors.UnsetView(ContainerType::Portal, _anchor);

    const int affordable = arch.GetItemsCountCanOpen();
    _notification->SetActive(affordable > 0);
    _notificationText->SetText(std::to_string(affordable));
    _conditionText->SetKey(arch.ConditionKey());
    _portalButton->Clicked.Add(this, &PortalArchView::Click);
    for (const PortalLevelItem* item : arch.Items())
        item->State().Bind(this, [this](PortalLevelItemState) { ShowPieces(); }, false);
    arch.State().Bind(this, &PortalArchView::OnStateChanged);
    arch.TimeLeft().Bind(this, [this](std::optional<Ticks> left) { _timer->SetActive(left.has_value()); });
    _timerText->Init(arch.TimeLeft());
}

void PortalArchView::ControlButtonOnScroll(bool isActive) {
    Engine::Node& button = _portalButton->GetNode();
    // An earlier pop must stop first, or it would go on scaling the button after it was hidden or
    // set back to 0.
    _buttonTween.Kill();
    button.SetActive(isActive && _arch->State().Value() != ArchState::Closed);
    if (button.IsActiveSelf())
        _buttonTween = ScaleTo(button, 1, ButtonPopTime).From(0).SetEase(Engine::Ease::OutBounce);
}

// A tap anywhere on the card ends in the same Click as the button, but only after the popup and
// scroll checks.
void PortalArchView::OnPointerClick(const Engine::PointerEvent&) {
    if (CanClick() && !_scroller->IsScrolling().Value())
        Click();
}

void PortalArchView::OnStateChanged(ArchState state) {
    const auto preview = state == ArchState::Completed ? AssetPaths::PortalGoodPreview : AssetPaths::PortalBadPreview;
    _levelBackground->SetSprite(_assets.GetCachedAsset<Engine::Sprite>(preview(_arch->Id())));
    ControlButtonOnScroll(true);
    _board->SetActive(state == ArchState::Closed);
    _pieces->SetActive(state == ArchState::Open);
    ShowPieces();
    _banner->SetActive(state == ArchState::Completed);
    CelebrateOnce();
}

void PortalArchView::ShowPieces() {
    // An item with no node of its id is passed over; a node that is found must have both a "good"
    // and a "bad" child.
    for (const PortalLevelItem* item : _arch->Items())
        if (Engine::Node* piece = _pieces->Find(item->Id())) {
            piece->Find("good")->SetActive(item->IsOpened());
            piece->Find("bad")->SetActive(!item->IsOpened());
        }
}

// It waits until the card is really on the screen.
void PortalArchView::CelebrateOnce() {
    // Both OnEnabled and OnStateChanged come here, so whichever finds the card active and the arch
    // finished sets it off. Before Init `_arch` is null and enabling the card does nothing.
    if (!_arch || !GetNode().IsActive() || !_arch->IsFinished() || _arch->WasOpen())
        return;
    _explosion->SetActive(true);
    _arch->SetVisualOpenState();
}

bool PortalArchView::CanClick() const {
    // With no `_isPopupOpen` given, no popup counts as open.
    return _arch && _arch->State().Value() != ArchState::Closed && !(_isPopupOpen && _isPopupOpen());
}

void PortalArchView::Click() {
    Engine::Node& button = _portalButton->GetNode();
    // The button's own visibility is the latch: the first click hides it, so another is dropped
    // until ControlButtonOnScroll shows it again.
    if (!button.IsActiveSelf())
        return;
    _vibration.VibrateButton();
    button.SetActive(false);
    OnClick();
}

} // namespace Corvantis::Tessary
