// Interstitial, rewarded and banner ads, shown when the ad rules allow.
#pragma once

#include "helmsa/bindable.h"
#include "helmsa/promise.h"
#include "platform/ads/ad_constants.h"

#include <optional>
#include <string>

namespace Corvantis::Tessary {

class IAdService {
public:
    virtual ~IAdService() = default;

    virtual Helmsa::Promise<> Init() = 0;

    /// Each completes when its ad has closed, or at once when none is shown.
    virtual Helmsa::Promise<> ShowInterstitialBeforeStartLevel() = 0;
    virtual Helmsa::Promise<> ShowInterstitialAfterLose() = 0;
    virtual Helmsa::Promise<> ShowInterstitialAfterExit() = 0;

    /// Whether rewarded ads are switched on, and whether one is loaded.
    virtual Helmsa::IBindable<bool> IsRewardedActive() const = 0;
    virtual Helmsa::IBindable<bool> IsRewardedReady() const = 0;

    /// True only when the player earned the reward. The arguments name it for analytics.
    virtual Helmsa::Promise<bool> ShowRewarded(std::string rewardType, std::optional<std::string> itemId = {}) = 0;

    virtual Helmsa::IBindable<bool> IsBannerActive() const = 0;
    virtual bool CanShowBanner() const = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

} // namespace Corvantis::Tessary
