// A repair costs more than the player has. The ways on are a level, or an ad that pays one unit.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/ad_events.h"
#include "core/analytics/events/portal_events.h"
#include "core/ui/decor/reward_animation.h"
#include "core/view_management/view_names.h"
#include "engine/ui/label.h"
#include "models/levels/levels.h"
#include "models/portal/portal_service.h"
#include "plinthos/installer.h"
#include "views/ads/ad_reward_button.h"
#include "views/portal/not_enough_payload.h"

namespace Corvantis::Tessary {
namespace {

// The same key goes to the ad service and into the ad events. The unit paid out is of the
// payload's resource, whatever this key says.
constexpr const char* HammerType = "hammer";
// Both the grant and the reveal read this, so the amount shown is the amount asked for in TryAdd.
constexpr int UnitsPerAd = 1;

// Holds the payload and services for one showing of the popup. Nothing is added to the player's
// resources except in TryGetRewardByAd.
class PortalNotEnoughViewModel final : public Plinthos::ViewModel {
public:
    PortalNotEnoughViewModel(std::shared_ptr<PortalNotEnoughPayload> payload, IPortalResourcesModel& resources,
                             IAdService& ads, IAnalyticsService& analytics, ILevelModel& levels)
        : _payload(std::move(payload)), _resources(resources), _ads(ads), _analytics(analytics), _levels(levels) {}

    const std::string& ResourceId() const { return _payload->ResourceId; }
    // Works from the count at the moment of the call: a price of 5 with 3 in hand gives 2. The
    // view reads it once, so its label keeps that number while the popup is up.
    int Missing() const { return _payload->NeedResource - _resources.GetResource(ResourceId()).Value(); }

    void PlayMatch() {
        _analytics.FireEvent(Events::PortalNotEnoughPlayButtonPressed(ArchId()));
        OpenView(LayerNames::PopupLayer, ViewNames::PlayStartPopup);
    }

    // The result tells the view whether to play its reveal. The unit is added before the promise
    // completes, so the reveal follows the change in the count.
    Helmsa::Promise<bool> TryGetRewardByAd() {
        _analytics.FireEvent(Events::AdRewardedButtonClick(HammerType, ArchId()));
        // On false the count stays as it was and neither event below is sent; only the click has
        // been reported.
        if (!co_await _ads.ShowRewarded(HammerType, ArchId()))
            co_return false;
        _analytics.FireEvent(Events::PortalResourceGetForFree(_levels.CurrentLevelNumber(), ArchId()));
        _resources.TryAdd(ResourceId(), UnitsPerAd);
        _analytics.FireEvent(Events::AdRewardedGranted(HammerType, ArchId()));
        co_return true;
    }

    void OnRewardButtonHide() { _analytics.FireEvent(Events::AdRewardedButtonHidden(HammerType, ArchId())); }

    // The way out through the close button, and the one that reports PortalNotEnoughClosed. The
    // reveal's callback calls Close() directly, so leaving after a reward does not count as a
    // dismissal.
    void Dismiss() {
        _analytics.FireEvent(Events::PortalNotEnoughClosed(_levels.CurrentLevelNumber(), ArchId()));
        Close();
    }

private:
    // The payload's LevelId is filled from its constructor's archId, so what the events get here
    // is an arch's id, not the number of a level.
    const std::string& ArchId() const { return _payload->LevelId; }

    // ResourceId() and ArchId() return references into this payload, so it has to be held as long
    // as the view model is in use.
    std::shared_ptr<PortalNotEnoughPayload> _payload;
    IPortalResourcesModel& _resources;
    IAdService& _ads;
    IAnalyticsService& _analytics;
    ILevelModel& _levels;
};

class PortalNotEnoughPopupView final : public Plinthos::ViewBehaviour<PortalNotEnoughViewModel> {
    void OnViewModelSet() override {
        _missing->SetText(std::to_string(Model().Missing()));
        _resourceImage->SetSprite(Model().ResourceId());
        // Only prepares the reveal with its reward and its callback. Show() comes later, from
        // OnAdButtonClicked, once the ad has paid.
        _reveal->Init({Model().ResourceId(), UnitsPerAd}, [this] { Model().Close(); });
        SmartBind(_close->Clicked, &PortalNotEnoughViewModel::Dismiss);
        SmartBind(_play->Clicked, &PortalNotEnoughViewModel::PlayMatch);
        SmartBind(_ad->OnButtonClick, &PortalNotEnoughPopupView::OnAdButtonClicked);
        SmartBind(_ad->OnButtonHide, &PortalNotEnoughViewModel::OnRewardButtonHide);
    }

    // When the ad does not pay, nothing is shown or closed here, and the player can still choose
    // another way on.
    Helmsa::Promise<> OnAdButtonClicked() {
        if (co_await Model().TryGetRewardByAd())
            _reveal->Show();
    }

    Engine::Ref<Engine::Image> _resourceImage{this, "resource"};
    Engine::Ref<Engine::Label> _missing{this, "missing"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Button> _play{this, "play"};
    Engine::Ref<AdRewardButtonView> _ad{this, "ad"};
    Engine::Ref<RewardAnimationComponent> _reveal{this, "collect"};
};

} // namespace

void InstallPortalNotEnoughPopup(Plinthos::Installer& installer) {
    installer.InstallView<PortalNotEnoughPopupView>(ViewNames::PortalNotEnoughPopup);
}

} // namespace Corvantis::Tessary
