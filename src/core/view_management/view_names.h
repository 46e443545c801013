// The view layers, and the views that one feature opens for another. A view's name is also its template's.
#pragma once

namespace Corvantis::Tessary {

/// Bottom first.
namespace LayerNames {
// The constants carry names and no number, so the stacking order lives in the order of these
// declarations and nothing here enforces it. A new layer belongs at the height where it should be
// drawn, with the code that builds the layers kept in step.
inline constexpr const char* AnimationLayer = "AnimationLayer";
inline constexpr const char* GameLayer = "GameLayer";
inline constexpr const char* ScreenLayer = "ScreenLayer";
// Sits between ScreenLayer and PopupLayer: what is shown here covers a screen and is itself
// covered by an ordinary popup.
inline constexpr const char* TutorialScreen = "TutorialScreen";
inline constexpr const char* PopupLayer = "PopupLayer";
// Above PopupLayer, so it can cover an open popup, yet below MessageLayer, whose content stays on
// top of both.
inline constexpr const char* TutorialPopup = "TutorialPopup";
inline constexpr const char* MessageLayer = "MessageLayer";
} // namespace LayerNames

namespace ViewNames {
// Each constant spells its own identifier, and because the text also picks the template, a rename
// has to change the identifier, the string and the template together. A mismatch still compiles.
// These are plain pointers, so == between two of them compares addresses; compare the text, for
// instance through std::string_view.
inline constexpr const char* AppUpdater = "AppUpdater";
inline constexpr const char* AttPopup = "AttPopup";
inline constexpr const char* AvatarSelectorPopup = "AvatarSelectorPopup";
inline constexpr const char* BuyResources = "BuyResources";
inline constexpr const char* ColorBlastHowItWorksPopup = "ColorBlastHowItWorksPopup";
inline constexpr const char* ColorBlastInfoPopup = "ColorBlastInfoPopup";
inline constexpr const char* ColorBlastNotEnoughPopup = "ColorBlastNotEnoughPopup";
inline constexpr const char* ColorBlastWindow = "ColorBlastWindow";
inline constexpr const char* CommunityGroupPopup = "CommunityGroupPopup";
inline constexpr const char* CongratulationsView = "CongratulationsView";
inline constexpr const char* DailyBonusPopup = "DailyBonusPopup";
inline constexpr const char* DiscoBall3d = "DiscoBall3d";
// The item views say "Reward" and the windows "Rewards", for the full and the half variant alike.
// The four strings differ by a few letters, so use the constants rather than typing the text.
inline constexpr const char* EndlessSaleFullRewardItemView = "EndlessSaleFullRewardItemView";
inline constexpr const char* EndlessSaleFullRewardsWindow = "EndlessSaleFullRewardsWindow";
inline constexpr const char* EndlessSaleHalfRewardItemView = "EndlessSaleHalfRewardItemView";
inline constexpr const char* EndlessSaleHalfRewardsWindow = "EndlessSaleHalfRewardsWindow";
inline constexpr const char* FloatingRewardItemView = "FloatingRewardItemView";
inline constexpr const char* GameBackgroundsPopup = "GameBackgroundsPopup";
inline constexpr const char* GameField = "GameField";
inline constexpr const char* GameOverlay = "GameOverlay";
inline constexpr const char* GoalItem = "GoalItem";
inline constexpr const char* Item3d = "Item3d";
inline constexpr const char* ItemsPreviewView = "ItemsPreviewView";
inline constexpr const char* LevelChestInfo = "LevelChestInfo";
inline constexpr const char* LoadingScreen = "LoadingScreen";
inline constexpr const char* LoseOffer = "LoseOffer";
inline constexpr const char* MainScreen = "MainScreen";
// Three similar strings stay distinct: "Message" and "ToastMessage" name views, while
// "MessageLayer" names a layer.
inline constexpr const char* Message = "Message";
// Not a prefix or fallback for RaceMissOutPopup or PlaneRushMissOutPopup: the three are separate
// names, and each needs a template of its own.
inline constexpr const char* MissOutPopup = "MissOutPopup";
inline constexpr const char* NoAdsOffer = "NoAdsOffer";
inline constexpr const char* OpenChestPopup = "OpenChestPopup";
inline constexpr const char* OutOfLivesPopup = "OutOfLivesPopup";
inline constexpr const char* PausePopup = "PausePopup";
inline constexpr const char* PlayStartPopup = "PlayStartPopup";
inline constexpr const char* PortalLevelWindow = "PortalLevelWindow";
inline constexpr const char* PortalNotEnoughPopup = "PortalNotEnoughPopup";
inline constexpr const char* ProceduralAnimationView = "ProceduralAnimationView";
inline constexpr const char* ProfilePopup = "ProfilePopup";
inline constexpr const char* QuitPopup = "QuitPopup";
inline constexpr const char* RaceHowItWorksPopup = "RaceHowItWorksPopup";
inline constexpr const char* RaceInfoPopup = "RaceInfoPopup";
inline constexpr const char* RaceMissOutPopup = "RaceMissOutPopup";
// This name and RushStreakView stand outside the alphabetical order that the rest of the list
// follows, so search the whole list before adding a name that seems to be absent.
inline constexpr const char* PlaneRushMissOutPopup = "PlaneRushMissOutPopup";
inline constexpr const char* RushStreakView = "RushStreakView";
inline constexpr const char* RaceStatusPopup = "RaceStatusPopup";
inline constexpr const char* RaceWindow = "RaceWindow";
inline constexpr const char* RateUs = "RateUs";
inline constexpr const char* RelaxModeOffer = "RelaxModeOffer";
inline constexpr const char* RewardLayoutView = "RewardLayoutView";
inline constexpr const char* RewardView = "RewardView";
inline constexpr const char* RushHowItWorksPopup = "RushHowItWorksPopup";
inline constexpr const char* RushInfoPopup = "RushInfoPopup";
inline constexpr const char* RushWindow = "RushWindow";
inline constexpr const char* Settings = "Settings";
inline constexpr const char* SpecialOffer = "SpecialOffer";
inline constexpr const char* Spinner = "Spinner";
inline constexpr const char* StarChestInfo = "StarChestInfo";
inline constexpr const char* Store = "Store";
inline constexpr const char* TermsAndPrivacy = "TermsAndPrivacy";
inline constexpr const char* ToastMessage = "ToastMessage";
inline constexpr const char* TryAgainPopup = "TryAgainPopup";
inline constexpr const char* WinPopup = "WinPopup";
// The WinXEvent names follow the same pattern as the Race and Rush ones: a HowItWorksPopup, an
// InfoPopup and a Window under one prefix.
inline constexpr const char* WinXEventHowItWorksPopup = "WinXEventHowItWorksPopup";
inline constexpr const char* WinXEventInfoPopup = "WinXEventInfoPopup";
inline constexpr const char* WinXEventWindow = "WinXEventWindow";
} // namespace ViewNames

} // namespace Corvantis::Tessary
