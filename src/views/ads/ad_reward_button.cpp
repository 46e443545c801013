// Ready while an ad is loaded, spinning while none is, and gone when none comes.
#include "views/ads/ad_reward_button.h"

#include "engine/tween/tweens.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

constexpr float HideDelay = 6;
constexpr float SpinnerTurnSeconds = 0.5f;
/// Over about its upright as it goes round about its face.
constexpr Engine::Vec3 SpinnerTurn{0, 180, 360};

} // namespace

void AdRewardButtonView::OnViewModelSet() {
    SmartBind(_button->Clicked, [this] { OnButtonClick(); });
    SmartBind(Model().IsLoaded(), &AdRewardButtonView::OnStateChanged, false);
    SmartBind(Model().IsShown(), &AdRewardButtonView::OnStateChanged);
}

void AdRewardButtonView::OnStateChanged() {
    if (!GetNode().IsActiveSelf())
        return;

    _waiting.End();
    if (!Model().IsShown().Value()) {
        SetActive(false);
        OnButtonDisabled();
    } else if (Model().IsLoaded().Value()) {
        _spinnerTurn.Pause();
        SetReady(true);
        OnButtonEnabled();
    } else {
        SetReady(false);
        _animation->OnButtonStartHide();
        OnButtonStartHide();
        WaitForAd();
    }
}

void AdRewardButtonView::SetReady(bool isReady) {
    _button->SetInteractable(isReady);
    _content->SetActive(isReady);
    _spinner->SetActive(!isReady);
}

// The spinner goes on from where it was paused, the last time an ad came.
void AdRewardButtonView::WaitForAd() {
    if (_spinnerTurn.IsActive())
        _spinnerTurn.Resume();
    else
        _spinnerTurn = LocalRotateTo(*_spinner, SpinnerTurn, SpinnerTurnSeconds, Engine::Turn::Full)
                           .SetEase(Engine::Ease::Linear)
                           .SetLoops(Engine::Tween::Endless);
    Sequence(*this).AppendInterval(HideDelay).OnComplete([this] { GiveUp(); }).TiedTo(_waiting);
}

void AdRewardButtonView::GiveUp() {
    SetActive(false);
    OnButtonHide();
}

void InstallAdRewardButton(Plinthos::Installer& installer) {
    installer.InstallView<AdRewardButtonView>();
}

} // namespace Corvantis::Tessary
