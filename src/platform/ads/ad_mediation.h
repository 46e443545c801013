// The ad mediation service: consent, a banner, interstitials and rewarded ads. Every ad is a placeholder.
#pragma once

#include "helmsa/event.h"
#include "helmsa/promise.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class AudioMixer;
class KeyValueStore;
class World;
} // namespace Engine

namespace Corvantis::Tessary {

class Device;
class SystemSheet;
struct PlatformSettings;

struct AdInfo {
    /// In US dollars.
    double Revenue = 0;
    std::string AdFormat;
    std::string AdUnitId;
    std::optional<std::string> Placement;
    std::string CreativeId;
    std::optional<std::string> DspName;
    int LatencyMillis = 0;
    std::string NetworkPlacement;
    std::string RevenuePrecision;
    std::string NetworkName;
};

struct AdError {
    std::string Code;
    std::string Message;
    std::string AdLoadFailureInfo;
    std::string NetworkMessage;
    int NetworkCode = 0;
    int LatencyMillis = 0;
};

struct ConsentFlowError {
    std::string Code;
    std::string Message;
    int CmpCode = 0;
    std::string CmpMessage;
};

/// What becomes of the ads of one format. A banner is never reported as displayed or hidden.
struct AdCallbacks {
    Helmsa::Event<const AdInfo&> Loaded;
    Helmsa::Event<const AdError&> LoadFailed;
    Helmsa::Event<const AdInfo&> Displayed;
    Helmsa::Event<const AdError&, const AdInfo&> DisplayFailed;
    Helmsa::Event<const AdInfo&> Clicked;
    Helmsa::Event<const AdInfo&> RevenuePaid;
    /// Comes before `Hidden`.
    Helmsa::Event<> ReceivedReward;
    Helmsa::Event<> Hidden;
};

/// Every load and every show is answered, in a later frame.
class AdMediation : public Helmsa::Owner {
public:
    /// Who ends a full-screen ad: the player, or the ad by itself. With `NoFill` there are no ads to be had.
    enum class Outcome { Ask, Reward, Dismiss, NoFill };

    AdMediation(Engine::World& world, Engine::KeyValueStore& prefs, Engine::AudioMixer& mixer, const Device& device,
                const PlatformSettings& settings);
    ~AdMediation();

    /// Whether it started. The player may give consent on the way.
    Helmsa::Promise<bool> Initialize();

    bool IsGdprRegion() const;
    /// Kept from one run to the next.
    bool HasUserConsent() const;
    /// Tells a refusal from a question that was never asked.
    bool IsUserConsentSet() const;
    void SetHasUserConsent(bool hasConsent);
    Helmsa::Promise<std::optional<ConsentFlowError>> ShowConsentFlow();

    AdCallbacks& Interstitial() { return _interstitial.Callbacks; }
    void LoadInterstitial(const std::string& unitId) { Load(_interstitial, unitId); }
    bool IsInterstitialReady() const { return _interstitial.Ad.has_value(); }
    void ShowInterstitial() { ShowFullScreen(_interstitial); }

    AdCallbacks& Rewarded() { return _rewarded.Callbacks; }
    void LoadRewarded(const std::string& unitId) { Load(_rewarded, unitId); }
    void ShowRewarded() { ShowFullScreen(_rewarded); }

    AdCallbacks& Banner() { return _banner.Callbacks; }
    /// It loads once the service has started. Creating it again changes nothing.
    void CreateBanner(const std::string& unitId);
    void LoadBanner();
    /// A banner that is not loaded yet appears when it is.
    void ShowBanner() { SetBannerWanted(true); }
    void HideBanner() { SetBannerWanted(false); }
    void DestroyBanner();

    /// Also settles an ad that is up.
    void SetOutcome(Outcome outcome) { _outcome = outcome; }

private:
    struct Slot {
        const char* Format;
        double Revenue;
        /// How long a full-screen ad runs.
        int Seconds;
        AdCallbacks Callbacks;
        std::optional<AdInfo> Ad;
        Helmsa::Lifetime Loading;
    };

    void Load(Slot& slot, const std::string& unitId);
    void FinishLoading(Slot& slot, const std::string& unitId);
    Helmsa::Promise<> ShowFullScreen(Slot& slot);
    /// Whether it was watched to the end.
    Helmsa::Promise<bool> Play(Slot& slot, AdInfo ad);
    void SetBannerWanted(bool isWanted);
    void RefreshBanner();
    Helmsa::Promise<> AskForConsent();

    Engine::World& _world;
    Engine::KeyValueStore& _prefs;
    Engine::AudioMixer& _mixer;
    const Device& _device;
    const PlatformSettings& _settings;

    Slot _interstitial{.Format = "INTER", .Revenue = 0.008, .Seconds = 3};
    Slot _rewarded{.Format = "REWARDED", .Revenue = 0.015, .Seconds = 5};
    Slot _banner{.Format = "BANNER", .Revenue = 0.0004};
    std::optional<std::string> _bannerUnitId;
    std::unique_ptr<SystemSheet> _bannerSheet;
    Outcome _outcome = Outcome::Ask;
    int _adsServed = 0;
    bool _isStarted = false;
    bool _isBannerWanted = false;
};

} // namespace Corvantis::Tessary
