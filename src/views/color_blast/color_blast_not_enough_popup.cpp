// No hammer of that colour: play a level for more, or watch an ad for one.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/ad_events.h"
#include "core/ui/decor/reward_animation.h"
#include "core/ui/styles/style_setter.h"
#include "helmsa/enum_names.h"
#include "models/color_blast/color_blast_resources.h"
#include "models/rewards/reward_ids.h"
#include "plinthos/installer.h"
#include "views/ads/ad_reward_button.h"
#include "views/color_blast/color_blast_popups.h"

namespace Corvantis::Tessary {
namespace {

// The popup offers two ways on: opening the level start popup, or a rewarded ad. Once the ad
// reports success, the view model adds the hammer in the colour that was missing, and the view
// then plays a reveal whose callback closes the popup. The ad's placement and its three analytics
// events share one name.
constexpr const char* ColorBlastType = "colorblast_hammer";
// Used both for the hammers added and for the number in the reveal, so that the two agree.
constexpr int HammersForAd = 1;

class ColorBlastNotEnoughResourceViewModel final : public Plinthos::ViewModel {
public:
    // Just the colour is taken from the payload, so the payload itself need not be kept.
    ColorBlastNotEnoughResourceViewModel(std::shared_ptr<ColorBlastNotEnoughResourcePayload> payload,
                                         IColorBlastResourceModel& hammers, IAdService& ads,
                                         IAnalyticsService& analytics)
        : _color(payload->ColorType), _hammers(hammers), _ads(ads), _analytics(analytics) {}

    ColorBlastColorType Color() const { return _color; }

    void PlayMatch() { OpenView(LayerNames::PopupLayer, ViewNames::PlayStartPopup); }

    Helmsa::Promise<bool> TryGetRewardByAd() {
        // Reported before the ad is shown, so clicks also count ads that bring no reward.
        _analytics.FireEvent(Events::AdRewardedButtonClick(ColorBlastType));
        // Without a completed ad nothing is added and no grant is reported.
        if (!co_await _ads.ShowRewarded(ColorBlastType))
            co_return false;
        _hammers.TryAdd(_color, HammersForAd);
        _analytics.FireEvent(Events::AdRewardedGranted(ColorBlastType));
        co_return true;
    }

    void OnRewardButtonHide() { _analytics.FireEvent(Events::AdRewardedButtonHidden(ColorBlastType)); }

private:
    ColorBlastColorType _color;
    IColorBlastResourceModel& _hammers;
    IAdService& _ads;
    IAnalyticsService& _analytics;
};

class ColorBlastNotEnoughResourcePopupView final
    : public Plinthos::ViewBehaviour<ColorBlastNotEnoughResourceViewModel> {
    void OnViewModelSet() override {
        SmartBind(_play->Clicked, &ColorBlastNotEnoughResourceViewModel::PlayMatch);
        SmartBind(_close->Clicked, &Plinthos::ViewModel::Close);
        SmartBind(_ad->OnButtonClick, &ColorBlastNotEnoughResourcePopupView::WatchAd);
        SmartBind(_ad->OnButtonHide, &ColorBlastNotEnoughResourceViewModel::OnRewardButtonHide);
        // Prepared up front, but shown by WatchAd after the hammer has been added. The popup
        // closes when the reveal calls back, not when the ad ends.
        _reveal->Init({ProceduralIds::ColorBlast, HammersForAd}, [this] { Model().Close(); });
        _missing->SetStyle(Helmsa::NameOf(Model().Color()));
    }

    Helmsa::Promise<> WatchAd() {
        // On false the popup stays as it was, and the player can still choose to play or close it.
        if (co_await Model().TryGetRewardByAd())
            _reveal->Show();
    }

    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Button> _play{this, "play"};
    Engine::Ref<AdRewardButtonView> _ad{this, "ad"};
    Engine::Ref<RewardAnimationComponent> _reveal{this, "reveal"};
    Engine::Ref<StyleSetter> _missing{this, "missing"};
};

} // namespace

void InstallColorBlastNotEnoughPopup(Plinthos::Installer& installer) {
    installer.InstallView<ColorBlastNotEnoughResourcePopupView>(ViewNames::ColorBlastNotEnoughPopup);
}

} // namespace Corvantis::Tessary
