// The button that offers a rewarded ad: the template AdRewardButton. The popup that holds it shows the ad.
#pragma once

#include "core/ui/buttons/button_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"
#include "models/ads/ads.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {

class AdRewardButtonViewModel final : public Plinthos::ViewModel {
public:
    explicit AdRewardButtonViewModel(IAdService& ads) : _ads(ads) {}

    Helmsa::IBindable<bool> IsShown() const { return _ads.IsRewardedActive(); }
    Helmsa::IBindable<bool> IsLoaded() const { return _ads.IsRewardedReady(); }

private:
    IAdService& _ads;
};

/// Once it has hidden itself it stays hidden for the rest of its popup's life.
class AdRewardButtonView final : public Plinthos::ViewBehaviour<AdRewardButtonViewModel> {
public:
    Helmsa::Event<> OnButtonClick;
    /// An ad is ready.
    Helmsa::Event<> OnButtonEnabled;
    /// Rewarded ads are off, and the button has hidden itself.
    Helmsa::Event<> OnButtonDisabled;
    /// It has begun to wait for an ad.
    Helmsa::Event<> OnButtonStartHide;
    /// It has waited in vain, and hidden itself.
    Helmsa::Event<> OnButtonHide;

private:
    void OnViewModelSet() override;
    void OnViewModelClear() override { _spinnerTurn.Pause(); }
    void OnDisabled() override { _waiting.End(); }
    void OnStateChanged();
    void SetReady(bool isReady);
    void WaitForAd();
    void GiveUp();

    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<AdButtonAnimation> _animation{this, "animation"};
    Engine::Ref<Engine::Node> _content{this, "content"};
    Engine::Ref<Engine::Node> _spinner{this, "spinner"};
    Helmsa::Lifetime _waiting;
    /// Made once; paused while an ad is ready.
    Engine::Tween _spinnerTurn;
};

} // namespace Corvantis::Tessary
