// Serves placeholder ads from four made-up networks in turn.
#include "platform/ads/ad_mediation.h"

#include "engine/audio/audio_mixer.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/label.h"
#include "platform/ads/ad_constants.h"
#include "platform/device.h"
#include "platform/platform_settings.h"
#include "platform/system_sheet.h"

#include <array>
#include <cmath>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

// Plays the part of an ad service with local sheets and timers, and answers through each slot's
// callbacks. A load waits a frame and then fills the slot or fails; a full-screen show empties the
// slot, runs the sheet and reports its end. The banner is different: its sheet follows from two
// facts, that it is wanted and that an ad is loaded, and RefreshBanner is called when either
// changes. The chosen outcome can withhold ads or end a running one without the player.
constexpr const char* ConsentKey = "Mediation_HasUserConsent";
constexpr std::array Networks{"Lanternfly", "Brightmoth Bidding", "LANTERNFLY_EXCHANGE", "Quillpost Ads"};
constexpr int LatencyMillis = 17;
/// An ad that ends by itself stays this long.
constexpr double UnattendedSeconds = 0.3;

AdError Failure(std::string code, std::string message) {
    return {.Code = std::move(code), .Message = std::move(message), .LatencyMillis = LatencyMillis};
}

/// The bar and the number that run down, and then the way out.
void ShowCountdown(const SystemSheet& sheet, double secondsLeft, int seconds, bool canLeaveEarly) {
    const bool isOver = secondsLeft <= 0;
    // With 2 of 5 seconds left the bar reaches 0.6. The end is a case of its own because the time
    // left can go below zero.
    sheet.Part("progress").SetAnchorMax({isOver ? 1 : 1 - secondsLeft / seconds, 1});
    sheet.Part("running").SetActive(!isOver);
    sheet.Part("over").SetActive(isOver);
    sheet.Part("close").SetActive(isOver || canLeaveEarly);

    auto& label = *sheet.Part("countdown").Get<Engine::Label>();
    // Rounds up, so 4.2 seconds left reads 5, and sets the text only when the whole number
    // changes.
    if (const std::string text = std::to_string(static_cast<int>(std::ceil(secondsLeft))); label.Text() != text)
        label.SetText(text);
}

} // namespace

AdMediation::AdMediation(Engine::World& world, Engine::KeyValueStore& prefs, Engine::AudioMixer& mixer,
                         const Device& device, const PlatformSettings& settings)
    : _world(world), _prefs(prefs), _mixer(mixer), _device(device), _settings(settings) {}

// Defined here because the header only declares SystemSheet, and destroying the unique_ptr needs
// the complete type.
AdMediation::~AdMediation() = default;

Promise<bool> AdMediation::Initialize() {
    co_await _world.GetScheduler().NextFrame(this);
    if (!_device.IsOnline())
        co_return false;
    if (IsGdprRegion() && _settings.AsksConsentAtStart && !IsUserConsentSet())
        co_await AskForConsent();
    // Set before LoadBanner, which does nothing until the service has started. A banner created
    // earlier gets its load here.
    _isStarted = true;
    LoadBanner();
    co_return true;
}

bool AdMediation::IsGdprRegion() const {
    return _settings.IsGdprRegion;
}

bool AdMediation::HasUserConsent() const {
    // A question never asked reads as no consent; IsUserConsentSet tells the two apart.
    return _prefs.GetInt(ConsentKey).value_or(0) != 0;
}

bool AdMediation::IsUserConsentSet() const {
    return _prefs.HasKey(ConsentKey);
}

void AdMediation::SetHasUserConsent(bool hasConsent) {
    _prefs.Set(ConsentKey, hasConsent ? 1 : 0);
    _prefs.Flush();
}

// Asks even when an answer is stored. No error means that the form was answered, be it with yes or
// no.
Promise<std::optional<ConsentFlowError>> AdMediation::ShowConsentFlow() {
    co_await _world.GetScheduler().NextFrame(this);
    if (!_device.IsOnline())
        co_return ConsentFlowError{"FormUnavailable", "The form could not be loaded", 2, "No connection"};
    co_await AskForConsent();
    co_return std::nullopt;
}

Promise<> AdMediation::AskForConsent() {
    // Declared before the sheet, so that it outlives the tap handlers that write to it.
    std::optional<bool> answer;
    const SystemSheet sheet(_world, "ConsentForm");
    sheet.OnTap("accept", [&answer] { answer = true; });
    sheet.OnTap("decline", [&answer] { answer = false; });
    sheet.SlideIn();
    co_await _world.GetScheduler().WaitUntil(this, [&answer] { return answer.has_value(); });
    SetHasUserConsent(*answer);
}

void AdMediation::Load(Slot& slot, const std::string& unitId) {
    slot.Loading.End();
    // The unit id is copied, since the caller's string may be gone by the next frame.
    _world.GetScheduler().NextFrame(slot.Loading).OnSuccess([this, &slot, unitId] { FinishLoading(slot, unitId); });
}

void AdMediation::FinishLoading(Slot& slot, const std::string& unitId) {
    // Being offline is checked first, so it is the reported reason even under NoFill. A failed
    // load leaves an ad already in the slot untouched.
    if (!_device.IsOnline())
        return slot.Callbacks.LoadFailed(Failure("NoNetwork", "The device is not connected to the internet"));
    if (_outcome == Outcome::NoFill)
        return slot.Callbacks.LoadFailed(Failure("NoFill", "No network had an ad for this unit"));

    // The three formats share one counter, so the networks alternate across all of them: the fifth
    // ad served is back at the first name.
    const AdInfo ad{.Revenue = slot.Revenue,
                    .AdFormat = slot.Format,
                    .AdUnitId = unitId,
                    .CreativeId = "placeholder",
                    .LatencyMillis = LatencyMillis,
                    .NetworkPlacement = "local",
                    .RevenuePrecision = "estimated",
                    .NetworkName = Networks[_adsServed++ % Networks.size()]};
    // Stored before Loaded is raised, so a handler can already find the ad ready and show it.
    slot.Ad = ad;
    slot.Callbacks.Loaded(ad);
    RefreshBanner();
}

Promise<> AdMediation::ShowFullScreen(Slot& slot) {
    // Taking the ad out before the wait makes one load serve one show. A second show finds the
    // slot empty and fails.
    const std::optional<AdInfo> ad = std::exchange(slot.Ad, std::nullopt);
    co_await _world.GetScheduler().NextFrame(this);
    if (!ad || _outcome == Outcome::NoFill) {
        slot.Callbacks.DisplayFailed(Failure("AdNotReady", "There is no ad to show"), ad.value_or(AdInfo{}));
        co_return;
    }

    _mixer.PauseMusic();
    slot.Callbacks.Displayed(*ad);
    slot.Callbacks.RevenuePaid(*ad);
    // Play must stay on the left: with the slot test first, an interstitial would never run.
    if (co_await Play(slot, *ad) && &slot == &_rewarded)
        slot.Callbacks.ReceivedReward();
    slot.Callbacks.Hidden();
}

Promise<bool> AdMediation::Play(Slot& slot, AdInfo ad) {
    const bool isRewarded = &slot == &_rewarded;
    bool isClosed = false;
    const SystemSheet sheet(_world, isRewarded ? "RewardedAd" : "InterstitialAd");
    sheet.OnTap("close", [&isClosed] { isClosed = true; });
    sheet.OnTap("creative", [&] { slot.Callbacks.Clicked(ad); });

    // Counted in frames, so that an ad does not run on while the player is away.
    Engine::Scheduler& scheduler = _world.GetScheduler();
    double watched = 0;
    while (!isClosed) {
        // Read anew in each frame, so a changed outcome also ends an ad that is already up.
        if (_outcome != Outcome::Ask && watched >= UnattendedSeconds)
            co_return _outcome == Outcome::Reward;
        ShowCountdown(sheet, slot.Seconds - watched, slot.Seconds, isRewarded);
        co_await scheduler.NextFrame(this);
        // Unscaled time keeps the ad running when the game's own time is slowed or stopped.
        watched += scheduler.UnscaledDeltaTime();
    }
    // A rewarded ad of 5 seconds closed at 3.2 gives false. Once the time is up the loop still
    // waits for the tap, and then gives true.
    co_return watched >= slot.Seconds;
}

void AdMediation::CreateBanner(const std::string& unitId) {
    // The exchange hands back the former unit, so only a different one starts a load.
    if (std::exchange(_bannerUnitId, unitId) != unitId)
        LoadBanner();
}

void AdMediation::LoadBanner() {
    if (_isStarted && _bannerUnitId)
        Load(_banner, *_bannerUnitId);
}

void AdMediation::DestroyBanner() {
    _banner.Loading.End();
    _banner.Ad.reset();
    // Forgetting the unit lets a later CreateBanner with the same id load again.
    _bannerUnitId.reset();
    SetBannerWanted(false);
}

void AdMediation::SetBannerWanted(bool isWanted) {
    _isBannerWanted = isWanted;
    RefreshBanner();
}

void AdMediation::RefreshBanner() {
    if (!_isBannerWanted || !_banner.Ad)
        return _bannerSheet.reset();
    if (_bannerSheet)
        return;

    _bannerSheet = std::make_unique<SystemSheet>(_world, "BannerAd", SystemSheet::Rank::Banner);
    _bannerSheet->OnTap("creative", [this] { _banner.Callbacks.Clicked(*_banner.Ad); });
    const auto fitToScreen = [this] {
        // The anchor is a share of the height: 1000 pixels give 0.1, while 2000 would give 0.05
        // and are raised to 0.06.
        const Engine::Vec2 top{1, AdConstants::AdBannerRelativeHeight(_world.ScreenSize().y)};
        if (_bannerSheet->Root().AnchorMax() != top)
            _bannerSheet->Root().SetAnchorMax(top);
    };
    fitToScreen();
    _world.GetScheduler().FrameBegan.Add(_bannerSheet.get(), fitToScreen);
    // Revenue follows the sheet and not the load, so a banner loaded while hidden reports none
    // until it is shown.
    _world.GetScheduler().NextFrame(_bannerSheet.get()).OnSuccess([this] {
        _banner.Callbacks.RevenuePaid(*_banner.Ad);
    });
}

} // namespace Corvantis::Tessary
