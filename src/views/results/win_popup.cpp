// The result of a won level: its stars and finds, and an ad that pays the stars and the portal items again.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/ad_events.h"
#include "core/analytics/events/level_events.h"
#include "core/assets/asset_paths.h"
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/audio/vibration_service.h"
#include "core/localization/format.h"
#include "core/view_management/view_names.h"
#include "engine/clips/animation.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "helmsa/promise_tool.h"
#include "models/game/game_service.h"
#include "models/game/level_views.h"
#include "models/levels/levels.h"
#include "models/portal/portal_service.h"
#include "models/stars/stars.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/ads/ad_reward_button.h"

namespace Corvantis::Tessary {
namespace {

// Names the ad placement, and the same id goes into the analytics events for its click, its reward
// and its hiding.
constexpr const char* StarsRewardId = "stars";
constexpr int AdsSpecialItemsMultiply = 2;
// Seconds from the start of one star to the start of the next.
constexpr float StarInterval = 0.3f;
// One sound for each star in order. Its length also limits how many stars ShowStars plays.
constexpr const char* StarSounds[] = {AudioClipKeys::LevelCompleteStar1, AudioClipKeys::LevelCompleteStar2,
                                      AudioClipKeys::LevelCompleteStar3};

class WinPopupViewModel final : public Plinthos::ViewModel {
public:
    // The level model is taken to have moved on already, so the level just won is one behind it: a
    // current number of 1 means that level 0 was won. The number is kept here, so later changes of
    // the model do not alter the popup.
    WinPopupViewModel(std::shared_ptr<WinPopupPayload> result, IGameService& game, ILevelModel& levels,
                      IStarsService& stars, IPortalService& portal, IPortalResourcesModel& portalResources,
                      IAdService& ads, IAnalyticsService& analytics)
        : _result(std::move(result)), _wonLevel(levels.CurrentLevelNumber() - 1), _game(game), _stars(stars),
          _portal(portal), _portalResources(portalResources), _ads(ads), _analytics(analytics) {}

    int WonLevel() const { return _wonLevel; }
    int StarsCount() const { return _result->Stars; }

    /// Not while no arch is current, nor while its resource names no item to show.
    bool PortalItemsShown() const {
        return _wonLevel >= IPortalService::PortalItemsStartLevel && !_portal.IsAllPortalsFinished() &&
               !_portal.GetSpecialItemId().empty();
    }

    // The id is returned even when nothing was found, with a count of 0, so the view can still
    // draw the item in grey.
    ItemCount PortalItems() const {
        const std::string id = _portal.GetSpecialItemId();
        const auto found = std::ranges::find(_result->ObtainedSpecialItems, id, &ItemCount::Id);
        return {id, found == _result->ObtainedSpecialItems.end() ? 0 : found->Count};
    }

    /// All finds but the portal's, with the hammers of every colour as one.
    std::vector<ItemCount> ObtainedSpecialItems() const {
        // This is a separate list, so the removal below leaves the payload whole and PortalItems
        // can still find the portal's item there.
        std::vector<ItemCount> items = MergeColoredHammers(_result->ObtainedSpecialItems);
        std::erase_if(items, [&](const ItemCount& item) { return item.Id == _portal.GetSpecialItemId(); });
        return items;
    }

    // The three ways out, close, continue and the ad, share _leaving: the first to start blocks
    // the others until it is done.
    void OnCloseClicked() {
        if (!_leaving.IsPending())
            _leaving = Exit();
    }

    // After the very first level the next one follows at once, without the main screen.
    void OnContinueClicked() {
        if (_leaving.IsPending())
            return;
        _analytics.FireEvent(Events::VictoryModalContinue(_wonLevel));
        // Levels count from 0 here, so 0 is the first one. _gameStarting is never cleared, so this
        // popup asks for the next level at most once.
        if (_wonLevel != 0)
            _leaving = _game.QuitGame();
        else if (!std::exchange(_gameStarting, true))
            _leaving = Helmsa::Wrap(_game.StartGameOnCurrentLevel(true));
    }

    void OnAdClicked() {
        // Once an ad has paid, a further press does nothing, so the reward is not handed out
        // twice.
        if (!_leaving.IsPending() && !_isAdPaid)
            _leaving = WatchAdAndExit();
    }

    void OnRewardButtonHide() { _analytics.FireEvent(Events::AdRewardedButtonHidden(StarsRewardId)); }

private:
    Helmsa::Promise<> Exit() {
        _analytics.FireEvent(Events::VictoryModalExit(_wonLevel));
        return _game.QuitGame();
    }

    // The popup is left whether or not the ad was rewarded; the reward just decides whether
    // PayAgain runs first. Since Exit is awaited, _leaving stays pending from the click until the
    // quit is finished, and the other buttons stay blocked all that time.
    Helmsa::Promise<> WatchAdAndExit() {
        _analytics.FireEvent(Events::AdRewardedButtonClick(StarsRewardId));
        _isAdPaid = co_await _ads.ShowRewarded(StarsRewardId);
        if (_isAdPaid)
            PayAgain();
        co_await Exit();
    }

    // With 3 portal items found, 3 more are added to the resources, while the collected items are
    // set to 6, the total and not the addition. With none found both steps are skipped, and the
    // stars are still counted a second time.
    void PayAgain() {
        if (const auto [id, count] = PortalItems(); count > 0) {
            _portalResources.TryAdd(id, count);
            _portal.SetCollectedItems({{id, count * AdsSpecialItemsMultiply}});
        }
        _stars.CountStars(_result->Stars);
        _analytics.FireEvent(Events::AdRewardedGranted(StarsRewardId));
    }

    std::shared_ptr<WinPopupPayload> _result;
    // Counted from 0, as the check for the first level in OnContinueClicked relies on.
    int _wonLevel;
    IGameService& _game;
    IStarsService& _stars;
    IPortalService& _portal;
    IPortalResourcesModel& _portalResources;
    IAdService& _ads;
    IAnalyticsService& _analytics;
    Helmsa::Promise<> _leaving;
    bool _gameStarting = false;
    bool _isAdPaid = false;
};

class WinPopupView final : public Plinthos::ViewBehaviour<WinPopupViewModel> {
public:
    WinPopupView(IAudioService& audio, IVibrationService& vibration) : _audio(audio), _vibration(vibration) {}

private:
    void OnViewModelSet() override {
        _caption->SetFormattingArgs(ToTexts(Model().WonLevel()));
        ShowFinds();
        // Not awaited, so the buttons below are bound without waiting for the last star to play.
        ShowStars();
        SmartBind(_close->Clicked, &WinPopupViewModel::OnCloseClicked);
        SmartBind(_continue->Clicked, &WinPopupViewModel::OnContinueClicked);
        SmartBind(_ad->OnButtonClick, &WinPopupViewModel::OnAdClicked);
        SmartBind(_ad->OnButtonHide, &WinPopupViewModel::OnRewardButtonHide);
    }

    void ShowFinds() {
        for (const ItemCount& item : Model().ObtainedSpecialItems())
            AddFind(item);
        // Checked after the rows are added, so a level without other finds hides the whole list.
        _finds->SetActive(_finds->ChildCount() > 0);
        // Has to come before the check below, which reads the active flags that this call and the
        // line above have just set.
        ShowPortalItems();
        // With neither, the band would stand empty between the caption and the offer.
        _collected->SetActive(_finds->IsActiveSelf() || _portalItems->IsActiveSelf());
    }

    void AddFind(const ItemCount& item) {
        Engine::Node& row = _find.Instantiate(_finds);
        row.GetInChildren<Engine::Image>()->SetSprite(AssetPaths::SpecialItemIcon(item.Id));
        row.GetInChildren<Engine::Label>()->SetText(fmt::format("x{}", item.Count));
    }

    // The portal's own panel stands beside the finds, its item grey while none was found.
    void ShowPortalItems() {
        const bool isShown = Model().PortalItemsShown();
        _portalItems->SetActive(isShown);
        // The ad offer shows the portal item under the same condition, so it does not promise an
        // item that the popup leaves out.
        _adPortalItem->SetActive(isShown);
        if (!isShown)
            return;
        const auto [id, count] = Model().PortalItems();
        for (Engine::Image* icon : {_coloredPortalItem.Get(), _greyPortalItem.Get()})
            icon->SetSprite(AssetPaths::SpecialItemIcon(id));
        // The two icons are exact opposites, so one of them shows for any count. A count of 0
        // gives the grey one with the text x0.
        _coloredPortalItem->GetNode().SetActive(count >= 1);
        _greyPortalItem->GetNode().SetActive(count < 1);
        _portalItemsCount->SetText(fmt::format("x{}", count));
    }

    Helmsa::Promise<> ShowStars() {
        // The smallest of three numbers, so neither the animations nor the sounds are read past
        // their end: 3 stars with 2 animations in the scene play 2. A result of 0 skips the loop.
        const int count = std::min<int>(Model().StarsCount(), std::min(_stars.size(), std::size(StarSounds)));
        for (int index = 0; index < count; ++index) {
            _audio.PlayFX(StarSounds[index]);
            // Bound before Play, so an event early in the clip is not missed.
            SmartBind(_stars[index].EventReached, [this] { _vibration.VibrateEffect(); });
            _stars[index].Play();
            // Spaces the stars out: three of them start at about 0, 0.3 and 0.6 s, each with its
            // own sound.
            co_await Delay(StarInterval);
        }
    }

    IAudioService& _audio;
    IVibrationService& _vibration;
    Engine::Ref<Engine::Label> _caption{this, "caption"};
    // Played from the first index upwards; those beyond the star count are not started.
    Engine::Refs<Engine::Animation> _stars{this, "star"};
    Engine::Ref<Engine::Node> _collected{this, "collected"};
    Engine::Ref<Engine::Node> _finds{this, "finds"};
    Engine::Prefab _find{this, "find"};
    Engine::Ref<AdRewardButtonView> _ad{this, "ad"};
    Engine::Ref<Engine::Node> _portalItems{this, "portalItems"};
    Engine::Ref<Engine::Image> _coloredPortalItem{this, "coloredPortalItem"};
    Engine::Ref<Engine::Image> _greyPortalItem{this, "greyPortalItem"};
    Engine::Ref<Engine::Label> _portalItemsCount{this, "portalItemsCount"};
    Engine::Ref<Engine::Node> _adPortalItem{this, "adPortalItem"};
    Engine::Ref<Engine::Button> _continue{this, "continue"};
    Engine::Ref<Engine::Button> _close{this, "close"};
};

} // namespace

void InstallWinPopup(Plinthos::Installer& installer) {
    installer.InstallView<WinPopupView>(ViewNames::WinPopup);
}

} // namespace Corvantis::Tessary
