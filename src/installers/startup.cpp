// The start-up sequence. A call that is not awaited goes on by itself, and logs its own failure.
#include "installers/startup.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/system_events.h"
#include "core/assets/asset_hubs_manager.h"
#include "core/audio/audio_service.h"
#include "core/camera/camera_service.h"
#include "core/censorship/censorship_service.h"
#include "core/config/global_config_service.h"
#include "core/config/levels_config.h"
#include "core/config/remote_config.h"
#include "core/history/sessions_history.h"
#include "core/localization/localization_model.h"
#include "core/settings/settings_service.h"
#include "core/time/time_debugger.h"
#include "core/time/time_manager.h"
#include "core/ui/overlays/loading_screen.h"
#include "core/view_management/view_names.h"
#include "helmsa/mutable.h"
#include "helmsa/promise_tool.h"
#include "models/ads/ads.h"
#include "models/app_updater/app_updater.h"
#include "models/auth/auth.h"
#include "models/backgrounds/game_backgrounds.h"
#include "models/bonus_chest/bonus_chests.h"
#include "models/boosts/boosts.h"
#include "models/coins/coins.h"
#include "models/coins/coins_purchases.h"
#include "models/collectables/collectables_challenge.h"
#include "models/color_blast/color_blast_service.h"
#include "models/daily_bonus/daily_bonus.h"
#include "models/disco_ball/disco_ball.h"
#include "models/endless_sale/endless_sale_service.h"
#include "models/free_help/free_help.h"
#include "models/game/game_service.h"
#include "models/game_input/game_input.h"
#include "models/game_mode/game_mode.h"
#include "models/ingame_boosts/ingame_boosts.h"
#include "models/item3d/items_effects_manager.h"
#include "models/items/special_items.h"
#include "models/leaderboards/leaderboards.h"
#include "models/legal/legal.h"
#include "models/levels/levels.h"
#include "models/lives/lives.h"
#include "models/notifications/notifications.h"
#include "models/offers/offers.h"
#include "models/plane_rush/plane_rush_service.h"
#include "models/portal/portal_service.h"
#include "models/pregame_boosts/pregame_boosts.h"
#include "models/profile/profile.h"
#include "models/prompts/call_to_action.h"
#include "models/purchase/purchase.h"
#include "models/race/race_service.h"
#include "models/remote/remote_data_synchronizer.h"
#include "models/rewards/rewards.h"
#include "models/stars/stars.h"
#include "models/store/store.h"
#include "models/weekly_challenge/weekly_challenge_service.h"
#include "models/win_rush/win_rush.h"
#include "models/win_x/win_x_service.h"
#include "plinthos/container.h"
#include "plinthos/view_manager.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using Plinthos::IViewManager;

// Serves as both the fallback and the current locale in `LoadWhatViewsNeed`.
constexpr const char* DefaultLocale = "EN";

/// Nobody knows how long loading will take, so the bar creeps towards its end and jumps there when all is done.
Helmsa::IBindable<float> FakeProgress(const ITimeManager& time, Helmsa::IBindable<bool> completed) {
    // Taken when the loading screen is prepared, so the bar starts at 0 however long the terms
    // kept the player before.
    const Ticks start = time.CurrentTimestampUtc().Value();
    return time.CurrentTimestampUtc().ConvertTo([start, completed](Ticks now) {
        // Subtracts before converting, since a float could not hold a whole timestamp precisely
        // enough to tell moments apart.
        const float seconds = static_cast<float>(now - start) / TicksPerSecond;
        // The lower limit of 1 avoids a division by zero and holds the bar at 0 for the first
        // third of a second. After 1 second it shows about 0.67, after 10 seconds about 0.97.
        // `completed` is read only when the time changes, so the jump to 1 comes with the next
        // change.
        return completed.Value() ? 1 : 1 - 1 / std::max(3 * seconds, 1.0f);
    });
}

/// It knows every feature, so it alone asks the container for services as it goes.
class StartupSequence {
public:
    explicit StartupSequence(Plinthos::Container& services) : _services(services) {}

    Promise<> Run() {
        // Subscribes before the first block is opened, so that no measurement is missed.
        ReportTimeBlocks();
        // The handle lives until `Run` ends, so this block also spans the time the player spends
        // on the terms.
        const auto block = Measure("Initialization");
        Get<ICameraService>().CreateTemporalCameraIfNeeded();
        co_await LoadWhatViewsNeed();

        // Ads, sign-in and analytics all wait for the terms.
        co_await Get<ILegalService>().RequestTermsAndPrivacyAcceptanceIfNeeded();
        Get<IAdService>().Init();
        // Needs the assets that `LoadWhatViewsNeed` loaded last.
        co_await ShowLoadingScreen();
        Get<IAuthService>().Authorize();
        co_await Get<IRemoteConfigService>().Initialize();
        co_await FetchRemoteContent();

        Get<IGameModeService>().Init();
        InitializeFeatures();
        co_await Get<IStoreService>().Initialize();
        // Must be complete before `OpenFirstScreen`, which reads the current level number.
        co_await LoadPlayerData();
        co_await Get<IGameService>().Initialize();
        co_await Get<IItemsEffectsManager>().LoadEffects();
        co_await StartOutreach();
        // Releases the progress bar to its end. Anything awaited before this line is covered by
        // the creeping bar.
        _completed.SetValue(true);
        Get<ISpecialOfferService>().Initialize();

        co_await OpenFirstScreen();
        // Comes late because services register their handlers as they are constructed, as
        // `NoWeeklyChallenge` does.
        Get<IRewardsService>().CheckHandlers();
        // Left until the player's data is loaded and the reward handlers have been checked.
        co_await Get<IPurchaseService>().GrantUnfinished();
        Get<IAnalyticsService>().FireEvent(Events::GameInitialized());
    }

private:
    template <class Service>
    Service& Get() const {
        return _services.Resolve<Service>();
    }

    TimeMeasurementHandle Measure(const std::string& blockName) const {
        return Get<ITimeDebugger>().StartMeasure(blockName);
    }

    void ReportTimeBlocks() const {
        // Analytics is resolved once here and captured by reference. Blocks such as the one in
        // `InitializeFeatures` end before `StartOutreach` initializes analytics, so events are
        // fired that early too.
        Get<ITimeDebugger>().Measured.Add(
            {}, [&analytics = Get<IAnalyticsService>()](const std::string& block, float seconds) {
                analytics.FireEvent(Events::TimeBenchmark(block, seconds));
            });
    }

    Promise<> LoadWhatViewsNeed() const {
        co_await Get<IGlobalConfigService>().LoadConfig();
        Get<ISettingsService>().Initialize();
        co_await Get<IAudioService>().Initialize();
        // Waits for the audio service to be initialized, but the rest of the loading does not wait
        // for the music.
        Get<IAudioService>().StartMusic();
        co_await Get<IPurchaseService>().Initialize();

        auto& localization = Get<ILocalizationService>();
        co_await localization.LoadData();
        // Follows `LoadData`, and sets both locales from the same constant, so the device's
        // language plays no part here.
        localization.SetDefaultLocale(DefaultLocale);
        localization.SetLocale(DefaultLocale);
        co_await Get<IAssetHubsManager>().LoadByContainingAsset(ViewNames::LoadingScreen);
    }

    Promise<> ShowLoadingScreen() const {
        co_await Get<IViewManager>().Open(LayerNames::AnimationLayer, ViewNames::ProceduralAnimationView);
        // Built only after the animation view is open, so the bar's clock starts then. The screen
        // observes the three values, which later steps change through the members.
        const auto payload = std::make_shared<LoadingScreenPayload>(FakeProgress(Get<ITimeManager>(), _completed),
                                                                    _downloadedSize, _entireSize);
        co_await Get<IViewManager>().Open(LayerNames::ScreenLayer, ViewNames::LoadingScreen, payload);
        // The preloading screen goes only when the loading screen is open, so that there is no gap
        // between the two.
        Get<IPreloadingScreenComponent>().Hide();
    }

    Promise<> FetchRemoteContent() {
        Get<ISpecialItemsService>().LoadItems();
        Get<IPortalService>().SetShowAvailableArch(true);
        // Started here and awaited below, so the portal initializes while the update check is
        // running instead of after it.
        const Promise<> portalInitialized = Get<IPortalService>().Initialize();
        const UpdateResult update = co_await Get<IAppUpdaterService>().CheckUpdates();
        co_await portalInitialized;
        // A host that was too slow for the update check would only keep the player waiting again.
        if (update != UpdateResult::UpdateTimeout)
            co_await Get<IAssetsModel>().FetchRemoteAssetsData();

        co_await Get<ICensorshipService>().Initialize();
        // Captures `this`, which stays valid because `Startup` keeps the sequence alive until
        // `Run` has finished. The first report lifts the size from -1 and so brings up the
        // download line.
        const DownloadProgress progress = [this](int done, int total) {
            _downloadedSize.SetValue(done);
            _entireSize.SetValue(total);
        };
        // The downloads run one after the other because they report into the same two values; side
        // by side they would overwrite each other's counts.
        co_await Get<IPortalService>().LoadAssets(progress);
        co_await Get<IGameBackgroundService>().DownloadAssets(progress);
    }

    // Never suspends, so all these services have had their call before `LoadPlayerData` begins.
    void InitializeFeatures() const {
        const auto block = Measure("Initializing non-async services");
        Get<ISessionsHistoryService>().Initialize();
        Get<INickNamesService>().Init();
        Get<IPlaneRushService>().Init();
        Get<IRaceService>().Init();
        Get<ICoinsPurchaseService>().InitPurchases();
        Get<IPregameBoostsService>().InitPregameBoosts();
        Get<IWinRushService>().InitRushData();
        Get<IIngameBoostsService>().InitBoostsData();
        Get<IDailyBonusService>().InitDailyBonusData();
        Get<ILevelChestService>().InitData();
        Get<IStarsService>().InitData();
        Get<IStarChestService>().InitData();
        Get<IGemChallengeService>().InitData();
        Get<ICoinsChallengeService>().InitData();
        // Returns a promise that is not awaited, so its work may still be going on when this
        // method ends.
        Get<IPurchaseProvider>().Init();
        Get<ILeaderboardService>().Initialize();
        Get<IWinXService>().Init();
        Get<IColorBlastService>().Init();
        Get<IDiscoBallService>().Init();
        Get<IEndlessSaleService>().Init();
        Get<IGameInputService>().Initialize();
    }

    Promise<> LoadPlayerData() const {
        const auto block = Measure("Initializing async services");
        // The three slow loads are started before any is awaited, so they overlap with each other
        // and with the plain calls below. Their promises are kept so that the end of the method
        // can wait for all of them.
        const Promise<> weeklyChallenge = Get<IWeeklyChallengeService>().LoadData();
        const Promise<> items = Get<IItemsService>().LoadItems();
        const Promise<> level = Get<ILevelService>().LoadData();
        Get<IBoostsService>().LoadBoostData();
        Get<ILivesService>().LoadLivesData();
        Get<ICleaningService>().LoadCleaningData();
        Get<IExtraTimeService>().LoadExtraTimeData();
        Get<IRelaxModeOfferService>().LoadRelaxModeOfferData();
        Get<ICoinsService>().LoadCoinsData();
        co_await Helmsa::PromiseTool::AwaitAll({weeklyChallenge, items, level});
    }

    /// Prompts, analytics, reminders and the player's record on the backend.
    Promise<> StartOutreach() const {
        Get<IAttService>().Initialize();
        Get<ICommunityGroupService>().Initialize();
        // Hooks into `OnInit` before `InitializeAsync` is called, so the hook is in place however
        // soon analytics is ready.
        ReportInstallOnce();
        Get<IAnalyticsService>().InitializeAsync();
        co_await Get<INotificationsRegister>().Initialize();
        co_await Get<IPlayerProfileService>().Initialize();
        Get<IRemoteDataSynchronizer>().Initialize();
        // Registers the managers only after the register itself has been initialized and the
        // profile is ready.
        Get<INotificationsRegister>().RegisterManagers();
    }

    void ReportInstallOnce() const {
        auto& analytics = Get<IAnalyticsService>();
        // The launch is checked and counted inside the hook. If analytics never becomes ready, the
        // first launch stays uncounted and can still be reported on a later run.
        analytics.OnInit({}, [&analytics, &legal = Get<ILegalMutableModel>()] {
            if (legal.IsFirstLaunchPassed())
                return;
            analytics.FireEvent(Events::GameLaunchedFirstTime());
            // Counted after the event is fired, so that the next run returns early above.
            legal.CountFirstLaunch();
        });
    }

    // Relies on short-circuiting: the level is started only for a beginner, and the main screen
    // opens either for an experienced player or when that start answers false.
    Promise<> OpenFirstScreen() const {
        // The limit itself still counts as beginner: with a value of 5, level 5 starts directly
        // and level 6 leads to the main screen.
        const bool isBeginner =
            Get<ILevelModel>().CurrentLevelNumber() <= Get<IMiscsConfigModel>()->FirstExitToMainScreenAfter;
        // A beginner with no life left gets no level, and must not be left on the loading screen.
        if (!isBeginner || !co_await Get<IGameService>().StartGameOnCurrentLevel(false))
            co_await Get<IViewManager>().Open(LayerNames::ScreenLayer, ViewNames::MainScreen);
    }

    // Only borrowed, so the container must outlive the coroutine. `Game` sees to that by halting
    // the runtime before its members are destroyed.
    Plinthos::Container& _services;
    // Set once, near the end of `Run`; `FakeProgress` reads it to finish the bar.
    Helmsa::Mutable<bool> _completed;
    /// The loading screen hides its download line while this is negative.
    Helmsa::Mutable<int> _downloadedSize{-1};
    Helmsa::Mutable<int> _entireSize;
};

} // namespace

Promise<> Startup(Plinthos::Container& services) {
    // Lives in this coroutine's frame, not the caller's, so it lasts through every suspension of
    // `Run` although `Game::Boot` does not wait for the result.
    StartupSequence sequence(services);
    co_await sequence.Run();
}

} // namespace Corvantis::Tessary
