// The tutorials of the level and of the boosts. An id is also the key of the passed flag and the name in analytics.
#pragma once

namespace Corvantis::Tessary::TutorialKeys {

inline constexpr const char* FirstGameTutorial = "FirstGameTutorial";
inline constexpr const char* MagnetTutorial = "MagnetTutorial";
inline constexpr const char* UndoTutorial = "UndoTutorial";
inline constexpr const char* FanTutorial = "FanTutorial";
inline constexpr const char* FreezeTutorial = "FreezeTutorial";
inline constexpr const char* IngameBoostLightningTutorial = "IngameBoostLightningTutorial";
inline constexpr const char* IngameBoostTimeTutorial = "IngameBoostTimeTutorial";
inline constexpr const char* PregameBoostLightningTutorial = "PregameBoostLightningTutorial";
inline constexpr const char* PregameBoostTimeTutorial = "PregameBoostTimeTutorial";
inline constexpr const char* DiscoBallActivate = "DiscoBallActivate";
inline constexpr const char* DiscoBallMergeIncrease = "DiscoBallMergeIncrease";

} // namespace Corvantis::Tessary::TutorialKeys
