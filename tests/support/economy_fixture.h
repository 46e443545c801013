// The fixture for tests of lives, coins and boosts on the screen, with an ad service that the test steers.
#pragma once

#include "core/storage/storage_model.h"
#include "helmsa/mutable.h"
#include "models/ads/ads.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {

/// Rewarded ads only. One that is shown stays on until the test ends `Showing`.
class SteeredAds final : public IAdService {
public:
    Helmsa::Mutable<bool> IsLoaded{true};
    Helmsa::ControllablePromise<bool> Showing;

    Helmsa::IBindable<bool> IsRewardedActive() const override { return _always; }
    Helmsa::IBindable<bool> IsRewardedReady() const override { return IsLoaded; }
    Helmsa::Promise<bool> ShowRewarded(std::string, std::optional<std::string>) override { return Showing = {}; }

    Helmsa::Promise<> Init() override { co_return; }
    Helmsa::Promise<> ShowInterstitialBeforeStartLevel() override { co_return; }
    Helmsa::Promise<> ShowInterstitialAfterLose() override { co_return; }
    Helmsa::Promise<> ShowInterstitialAfterExit() override { co_return; }
    Helmsa::IBindable<bool> IsBannerActive() const override { return _never; }
    bool CanShowBanner() const override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}

private:
    Helmsa::Mutable<bool> _always{true};
    Helmsa::Mutable<bool> _never{false};
};

class EconomyTest : public LevelTest {
protected:
    EconomyTest() { GetDriver().GetGame().GetInstaller().Decorate<SteeredAds, IAdService>(); }

    /// Opens the main screen with that level next.
    void Launch(int level) {
        Do("set LEVEL_KEY " + std::to_string(level));
        Do("set LEVEL_SUM_KEY " + std::to_string(level));
        Ready();
    }

    SteeredAds& Ads() { return Get<SteeredAds>(); }
    int Stored(std::string_view key) { return Get<IStorageModel>().LoadInt(key); }
};

} // namespace Corvantis::Tessary
