// What the ad rules need of whoever shows the ads.
#pragma once

#include "core/analytics/events/ad_events.h"
#include "helmsa/bindable.h"
#include "helmsa/event.h"
#include "helmsa/promise.h"

namespace Corvantis::Tessary {

struct AdEvent {
    AdType Type;
    AdAction Action;
    std::vector<AnalyticsParam> ExtraMediationParameters;
};

class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    Helmsa::Event<const AdEvent&> AdUnitEventFired;

    /// True until consent is on record: the provider may then only start while the game does, and online.
    virtual bool NeedBlockingInitialization() const = 0;
    /// A second call joins the first.
    virtual Helmsa::Promise<> Initialize() = 0;
    virtual void SetNoAds(bool isNoAdsMode) = 0;

    /// Completes when the ad has closed, or at once when none is ready.
    virtual Helmsa::Promise<> ShowInterstitialIfNeeded() = 0;

    virtual Helmsa::IBindable<bool> IsRewardedReady() const = 0;
    /// True when the reward was earned. False at once while another request is pending.
    virtual Helmsa::Promise<bool> ShowRewarded() = 0;

    virtual bool IsBannerLoaded() const = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

} // namespace Corvantis::Tessary
