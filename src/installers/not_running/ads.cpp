// A game without ads.
#include "models/ads/ads.h"

#include "helmsa/mutable.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Callers can await any of these methods without checking whether ads exist: no promise waits for
// anything and no ad is shown.
class NoAds final : public IAdService {
public:
    Helmsa::Promise<> Init() override { co_return; }

    Helmsa::Promise<> ShowInterstitialBeforeStartLevel() override { co_return; }
    Helmsa::Promise<> ShowInterstitialAfterLose() override { co_return; }
    Helmsa::Promise<> ShowInterstitialAfterExit() override { co_return; }

    Helmsa::IBindable<bool> IsRewardedActive() const override { return _never; }
    Helmsa::IBindable<bool> IsRewardedReady() const override { return _never; }
    // False tells the caller that no rewarded ad was watched, in keeping with `IsRewardedReady`.
    Helmsa::Promise<bool> ShowRewarded(std::string, std::optional<std::string>) override { co_return false; }

    Helmsa::IBindable<bool> IsBannerActive() const override { return _never; }
    bool CanShowBanner() const override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}

private:
    // One value behind all three observables. Nothing writes to it, so what is bound to them never
    // sees a change.
    Helmsa::Mutable<bool> _never{false};
};

} // namespace

void InstallAds(Plinthos::Installer& installer) {
    installer.FastBind<NoAds, IAdService>();
}

} // namespace Corvantis::Tessary
