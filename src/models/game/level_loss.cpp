// A lost level, up to the lose offer. The level has not ended then: the offer lets it go on or gives it up.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/level_events.h"
#include "core/config/store_config.h"
#include "core/history/sessions_history.h"
#include "core/view_management/view_names.h"
#include "engine/scene/scheduler.h"
#include "models/ads/ads.h"
#include "models/game/game_model.h"
#include "models/game/level_steps.h"
#include "models/game/level_views.h"
#include "models/game_field/game_field_model.h"
#include "models/offers/offers.h"
#include "models/store/store.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using Helmsa::Scope;

constexpr float DelayShowLoseOffer = 1;
constexpr float DelayAfterRelaxModeOffer = 1;

// Works by itself: the constructor subscribes to the two causes of a loss, a full stash and a
// timer at zero, and both end in `Lose`. Nothing calls this class directly.
class LevelLoss final : public Helmsa::Owner {
public:
    LevelLoss(ILevelBanner& banner, IGameMutableModel& game, IGameFieldMutableModel& field,
              ISessionsHistoryService& history, IRelaxModeConfigModel& relaxModeConfig,
              IRelaxModeOfferService& relaxModeOffer, IStoreService& storeService, IAdService& adService,
              IAnalyticsService& analyticsService, Plinthos::IViewManager& viewManager, Engine::Scheduler& scheduler)
        : _banner(banner), _game(game), _field(field), _history(history), _relaxModeConfig(relaxModeConfig),
          _relaxModeOffer(relaxModeOffer), _storeService(storeService), _adService(adService),
          _analyticsService(analyticsService), _viewManager(viewManager), _scheduler(scheduler) {
        _field.StashLimitReached.Add(this, [this] { Lose(LoseReason::StashFull); });
        _field.LeftTimeInSec().Bind(this, &LevelLoss::OnLeftTimeChanged);
    }

private:
    void OnLeftTimeChanged(std::optional<float> leftTime) {
        // An empty value means that there is no time to judge and is no loss. Zero already counts
        // as one.
        if (leftTime && *leftTime <= 0)
            Lose(LoseReason::TimesUp);
    }

    /// A level that is not playing has been decided already, and one whose last triple is in the air is as good as won.
    void Lose(LoseReason reason) {
        // Both causes may strike in the same level. `Run` clears the playing flag as its first
        // step, so the later one is turned away here and the offer is not opened twice.
        if (_field.IsPlaying().Value() && !_field.IsWinPending())
            Run(_field.LevelScope(), reason);
    }

    // Stops play at once, then goes through its waits one after another, so that the relax mode
    // offer, the ad and the lose offer do not overlap. `EndGame` is not called: the level still
    // counts as running while the lose offer is open.
    Promise<> Run(Scope level, LoseReason reason) {
        _field.SetIsPlaying(false);
        _field.Lose();
        _relaxModeOffer.UpdateRelaxModeAction(reason);
        // The delay is given the scope of the level that was lost, and `EndGame` ends that scope.
        co_await _scheduler.Delay(level, DelayShowLoseOffer);

        // The history hears of this loss before its count is read. With a `StartDefeatCount` of 3,
        // a count of 2 skips the relax mode step, while 3 or more enters it.
        _history.LoseGame();
        if (_history.DefeatCount() >= _relaxModeConfig->StartDefeatCount)
            co_await OfferRelaxMode(level, reason);
        co_await _adService.ShowInterstitialAfterLose();

        _analyticsService.FireEvent(
            Events::LevelFailed(reason == LoseReason::StashFull ? "bar_full" : "time_finished"));
        // Losses by a full stash are not added. `LevelStart` resets the losses for each attempt,
        // so a level that goes on and runs out of time again adds to the same tally.
        if (reason == LoseReason::TimesUp)
            _game.AddLoseByTime();
        co_await _viewManager.Open(LayerNames::PopupLayer, ViewNames::LoseOffer,
                                   std::make_shared<LoseOfferPayload>(reason));
    }

    // The offer is shown if the store can open and it has not been shown before. Otherwise an
    // active offer button just takes the banner away, and with neither the method returns without
    // any effect.
    Promise<> OfferRelaxMode(Scope level, LoseReason reason) {
        if (_storeService.CanOpenStore() && !_relaxModeOffer.IsWasShownRelaxModeOffer()) {
            co_await _relaxModeOffer.ShowRelaxModeOffer("auto", reason);
            _relaxModeOffer.ActiveRelaxModeOfferButton();
            RemoveBanner();
            co_await _scheduler.Delay(level, DelayAfterRelaxModeOffer);
            // The lose offer goes to the same layer, so whatever popup is there after the delay
            // must be gone first. An empty layer needs no wait.
            if (const auto offer = _viewManager.GetView(LayerNames::PopupLayer))
                co_await offer->AwaitDestruction();
        } else if (_relaxModeOffer.IsRelaxModeOfferButtonActive().Value()) {
            RemoveBanner();
        }
    }

    // The order matters: `FollowScreen` reads whether a banner is active, and asked before the
    // hiding it could keep room for one that is about to go.
    void RemoveBanner() {
        _adService.HideBanner();
        _banner.FollowScreen();
    }

    ILevelBanner& _banner;
    IGameMutableModel& _game;
    IGameFieldMutableModel& _field;
    ISessionsHistoryService& _history;
    IRelaxModeConfigModel& _relaxModeConfig;
    IRelaxModeOfferService& _relaxModeOffer;
    IStoreService& _storeService;
    IAdService& _adService;
    IAnalyticsService& _analyticsService;
    Plinthos::IViewManager& _viewManager;
    Engine::Scheduler& _scheduler;
};

} // namespace

void InstallLevelLoss(Plinthos::Installer& installer) {
    // No other class asks for this one, so it has to be created eagerly; otherwise its
    // subscriptions would not exist and no loss would be noticed.
    installer.FastBind<LevelLoss>().Eager();
}

} // namespace Corvantis::Tessary
