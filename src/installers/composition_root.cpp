// clang-format off
// Each source file ends with the function that installs it. The order matters only to per-frame updaters and
// initialisation hooks, which run in it.
#include "installers/composition_root.h"

// Declares the function where it is called, so that a file needs no header just to be installed.
#define INSTALL(name)                                                                                                  \
    void Install##name(Plinthos::Installer&);                                                                          \
    Install##name(installer)

namespace Corvantis::Tessary {

// INSTALL both declares and calls: here `void InstallPlatform(Plinthos::Installer&);` and then
// `InstallPlatform(installer)`. A declaration inside a function body names a member of the
// enclosing namespace, so the definition must be in Corvantis::Tessary and must not be static; a
// misspelt name compiles and fails only at link time. The macro also needs a parameter called
// `installer`, and as two statements it cannot be the unbraced body of an `if`.
static void AddPlatform(Plinthos::Installer& installer) {
    INSTALL(Platform);
}

// An initialisation hook added here is called before those of the later groups and cannot rely on
// their work. A name listed twice would still compile, since redeclaring a function is legal, and
// its installer would run twice.
static void AddCore(Plinthos::Installer& installer) {
    INSTALL(Storage);
    INSTALL(TimeManager);
    INSTALL(TimeDebugger);
    INSTALL(Application);
    INSTALL(Updater);
    INSTALL(WorkPriorityQueue);
    INSTALL(AssetsModel);
    INSTALL(AssetHubs);
    INSTALL(AssetsReleaseScheduler);
    INSTALL(RemoteAssets);
    INSTALL(GlobalConfig);
    INSTALL(RemoteConfig);
    INSTALL(Localization);
    INSTALL(Vibration);
    INSTALL(Settings);
    INSTALL(Audio);
    INSTALL(SessionsHistory);
    INSTALL(Censorship);
    INSTALL(Support);
}

static void AddUiKit(Plinthos::Installer& installer) {
    INSTALL(UiService);
    INSTALL(UiComponents);
    INSTALL(ButtonAnimations);
    INSTALL(ButtonFeedback);
    INSTALL(PopupAnimation);
    INSTALL(Styles);
    INSTALL(IdleDecor);
    INSTALL(LazyImage);
    INSTALL(Fitting);
    INSTALL(PreviewAids);
    INSTALL(ViewsContainer);
    INSTALL(TransitionLoading);
    INSTALL(LoadingScreen);
    INSTALL(Message);
    INSTALL(Spinner);
    INSTALL(Toast);
    INSTALL(SaveStatus);
    INSTALL(RibbonHeader);
    INSTALL(ViewManagerDecorator);
    INSTALL(PopupHistory);
}

// Ahead of the economy and level groups, so analytics hooks are called before theirs.
// LevelActionAnalytics is not here but at the end of AddLevelRules.
static void AddAnalytics(Plinthos::Installer& installer) {
    INSTALL(Analytics);
    INSTALL(AnalyticsRouting);
    INSTALL(AnalyticsProviders);
}

static void AddEconomy(Plinthos::Installer& installer) {
    INSTALL(Rewards);
    INSTALL(Levels);
    INSTALL(Difficulty);
    INSTALL(Lives);
    INSTALL(Stars);
    INSTALL(Coins);
    // Comes well before Purchase and Store, which AddStore installs, so a hook added here is
    // called before theirs.
    INSTALL(CoinsPurchases);
    INSTALL(Boosts);
    INSTALL(PregameBoosts);
    INSTALL(ProceduralAnimation);
    INSTALL(ProceduralAnimationView);
    INSTALL(RewardViews);
    INSTALL(FloatingRewards);
    INSTALL(AdRewardButton);
    INSTALL(LivesCounter);
    INSTALL(LifeStake);
    INSTALL(CoinsCounter);
    INSTALL(OutOfLivesPopup);
    INSTALL(BuyResourcesPopup);
    INSTALL(BoostsPanel);
    INSTALL(PregameBoostsPanel);
}

static void AddLevelRules(Plinthos::Installer& installer) {
    INSTALL(GameMode);
    INSTALL(Items);
    INSTALL(Items3dFactory);
    INSTALL(SpecialItems);
    INSTALL(SpecialItemsLoader);
    INSTALL(GameModel);
    INSTALL(GameFieldModel);
    INSTALL(ItemStrikes);
    INSTALL(TimedBoosts);
    // Within a frame, an updater added here runs after those of GameModel and GameFieldModel and
    // before those of GameField, which AddField installs.
    INSTALL(GameFieldService);
    INSTALL(IngameBoosts);
    INSTALL(Hints);
    INSTALL(DiscoBallConfig);
    INSTALL(DiscoBall);
    INSTALL(FreeHelp);
    INSTALL(FieldBuilder);
    INSTALL(OpeningBoosts);
    INSTALL(LevelBanner);
    INSTALL(LevelStart);
    INSTALL(LevelWin);
    INSTALL(LevelLoss);
    INSTALL(LevelEnd);
    INSTALL(LevelQuit);
    INSTALL(GameService);
    // Last in the group, so its hooks are called after those of the level start, win, loss and
    // quit installers above.
    INSTALL(LevelActionAnalytics);
}

// Updaters added here follow those of the level rules within a frame, and Camera's precede
// GameInput's; swapping the two lines would reverse them.
static void AddField(Plinthos::Installer& installer) {
    INSTALL(Camera);
    INSTALL(GameInput);
    INSTALL(ItemsEffects);
    INSTALL(GameField);
    INSTALL(Item3d);
    INSTALL(DiscoBall3d);
}

static void AddHud(Plinthos::Installer& installer) {
    INSTALL(GameBackgrounds);
    INSTALL(GameBackgroundsIconItem);
    INSTALL(StashView);
    INSTALL(GameBackgroundsPopup);
    INSTALL(GameOverlay);
    INSTALL(LevelClock);
    INSTALL(HudMascot);
    INSTALL(GoalItem);
    INSTALL(DiscoBallBar);
    INSTALL(ItemDisplayComponent);
    INSTALL(LoseItems);
    INSTALL(ItemsPreview);
    INSTALL(AnimatedShowHide);
}

// The lobby comes before AddStore and AddProfile, so no initialisation hook here can expect those
// of Store, Auth or PlayerProfile to have been called.
static void AddLobby(Plinthos::Installer& installer) {
    INSTALL(LobbyQueue);
    INSTALL(FirstLook);
    INSTALL(MainScreen);
    INSTALL(Lobby);
    INSTALL(PlayStartPopup);
    INSTALL(DailyBonus);
    INSTALL(DailyBonusPopup);
    INSTALL(DailyBonusButton);
    INSTALL(BonusChests);
    INSTALL(FeatureProgressIndicator);
    INSTALL(ChestIndicators);
    INSTALL(ChestInfoPopups);
    INSTALL(OpenChestPopup);
    INSTALL(LevelForfeit);
    INSTALL(LoseOffer);
    INSTALL(TryAgainPopup);
    INSTALL(MissOut);
    INSTALL(Congratulations);
    INSTALL(WinPopup);
    INSTALL(PausePopup);
    INSTALL(QuitPopup);
    INSTALL(SettingsPopup);
}

static void AddStore(Plinthos::Installer& installer) {
    INSTALL(MediationAdController);
    INSTALL(Ads);
    // Both purchase providers are installed without a condition and ahead of Purchase, so their
    // hooks are called first.
    INSTALL(PaywallPurchaseProvider);
    INSTALL(TestPurchaseProvider);
    INSTALL(Purchase);
    INSTALL(Store);
    INSTALL(SpecialOffer);
    INSTALL(NoAdsOffer);
    INSTALL(RelaxModeOffer);
    INSTALL(StoreWindow);
    INSTALL(StoreButtons);
    INSTALL(OfferWindows);
    INSTALL(RelaxModeButton);
}

static void AddPrompts(Plinthos::Installer& installer) {
    INSTALL(LegalModel);
    INSTALL(AppUpdater);
    INSTALL(AppUpdatePopup);
    INSTALL(Notifications);
    INSTALL(Reminders);
    INSTALL(CallsToAction);
    INSTALL(CallToActionPopups);
    INSTALL(RateUs);
    INSTALL(RateUsPopup);
    // Eight installers separate this from LegalModel, so hooks of the notification and rating
    // prompts are called between those two.
    INSTALL(LegalService);
    INSTALL(TermsPopup);
}

// Placed after the level, field, HUD and lobby groups, whose hooks are therefore called first.
static void AddTutorials(Plinthos::Installer& installer) {
    INSTALL(Tutorials);
    INSTALL(TutorialFactory);
    INSTALL(LevelTutorialConditions);
    INSTALL(TutorialView);
    INSTALL(LevelTutorials);
}

static void AddProfile(Plinthos::Installer& installer) {
    INSTALL(PlayerProfile);
    INSTALL(Auth);
    INSTALL(ApiClient);
    INSTALL(RemoteDataSynchronizer);
    INSTALL(Leaderboards);
    INSTALL(LeaderboardsScreen);
    INSTALL(ProfilePopup);
    INSTALL(AvatarSelector);
    INSTALL(HeaderAvatar);
}

static void AddWinX(Plinthos::Installer& installer) {
    // MetaEvents also precedes the portal, race, challenge and sale groups; moving AddWinX below
    // them would call its hooks after theirs.
    INSTALL(MetaEvents);
    INSTALL(WinX);
    INSTALL(WinXLobby);
    INSTALL(WinXPopups);
    INSTALL(WinXWindow);
}

static void AddPortal(Plinthos::Installer& installer) {
    INSTALL(PortalResources);
    INSTALL(PortalConfigSource);
    INSTALL(Portal);
    INSTALL(PortalGuide);
    INSTALL(PortalDecor);
    INSTALL(PortalMap);
    INSTALL(PortalLevelScreen);
    INSTALL(PortalNotEnoughPopup);
}

static void AddRaces(Plinthos::Installer& installer) {
    // The three contest installers stand ahead of both Race and PlaneRush, so contest updaters run
    // first in each frame.
    INSTALL(Contests);
    INSTALL(ContestFlow);
    INSTALL(ContestWidgets);
    INSTALL(Race);
    INSTALL(RaceWindow);
    INSTALL(RacePopups);
    INSTALL(RaceIndicator);
    INSTALL(PlaneRush);
    INSTALL(RushWindow);
    INSTALL(RushPopups);
    INSTALL(RushIndicator);
}

static void AddChallenges(Plinthos::Installer& installer) {
    INSTALL(WinRush);
    INSTALL(WinRushViews);
    INSTALL(WeeklyChallenge);
    INSTALL(WeeklyIndicator);
    INSTALL(WeeklyPopups);
    INSTALL(CollectablesChallenges);
    INSTALL(CollectablesItems);
    INSTALL(CollectablesViews);
}

static void AddColorBlast(Plinthos::Installer& installer) {
    INSTALL(ColorBlastResources);
    INSTALL(ColorBlast);
    INSTALL(ColorBlastWindow);
    INSTALL(ColorBlastIndicator);
    INSTALL(ColorBlastStartPopups);
    INSTALL(ColorBlastNotEnoughPopup);
}

static void AddEndlessSale(Plinthos::Installer& installer) {
    INSTALL(EndlessSale);
    INSTALL(EndlessSaleOfferCards);
    INSTALL(EndlessSaleClaims);
    INSTALL(EndlessSaleWindow);
    INSTALL(EndlessSaleLobby);
}

// The groups run in turn, each in its own order, which gives one flat sequence: InstallPlatform,
// InstallStorage and so on to InstallEndlessSaleLobby. A new installer takes its place from both
// its group and its line. Nothing here catches exceptions: if one leaves InstallStore, the rest of
// AddStore and the groups after it are not called, while the earlier installers have already run.
void InstallGame(Plinthos::Installer& installer) {
    AddPlatform(installer);
    AddCore(installer);
    AddUiKit(installer);
    AddAnalytics(installer);
    AddEconomy(installer);
    AddLevelRules(installer);
    AddField(installer);
    AddHud(installer);
    AddLobby(installer);
    AddStore(installer);
    AddPrompts(installer);
    AddTutorials(installer);
    AddProfile(installer);
    AddWinX(installer);
    AddPortal(installer);
    AddRaces(installer);
    AddChallenges(installer);
    AddColorBlast(installer);
    AddEndlessSale(installer);
}

} // namespace Corvantis::Tessary
