// The names of the sound effects.
#pragma once

namespace Corvantis::Tessary::AudioClipKeys {

// Each value must equal an `id` in the clip container exactly, letter case included, because the
// audio service compares whole strings and throws when it looks up one that is missing. To rename
// a sound, change the value here and the id in the container together.
constexpr const char* BuildStart = "BuildStart";
constexpr const char* BuildHit = "BuildHit";
// Nothing in the value makes a sound loop. The caller passes `isLoop` to `PlayFX` and later hands
// the same key to `StopFX`; both calls need a container entry with a single `clip`.
constexpr const char* ChimesLoop = "ChimesLoop";
constexpr const char* CoinAppear = "CoinAppear";
constexpr const char* CoinHit = "CoinHit";
constexpr const char* DailyRewardClick = "DailyRewardClick";
constexpr const char* GrassClose = "GrassClose";
constexpr const char* GrassOpen = "GrassOpen";
constexpr const char* ItemAppear = "ItemAppear";
constexpr const char* ItemHit = "ItemHit";
constexpr const char* Merge = "Merge";
constexpr const char* PopupOpen = "PopupOpen";
constexpr const char* TaskAppear = "TaskAppear";
constexpr const char* TaskDisappear = "TaskDisappear";
constexpr const char* Transition = "Transition";
// A separate entry from `Collect`: the digit is plain text, and the lookup does not match by
// prefix.
constexpr const char* Collect3 = "Collect3";
// The three numbered keys and the plain `LevelCompleteStar` further down are independent ids, so
// each needs its own entry in the container.
constexpr const char* LevelCompleteStar1 = "LevelCompleteStar1";
constexpr const char* LevelCompleteStar2 = "LevelCompleteStar2";
constexpr const char* LevelCompleteStar3 = "LevelCompleteStar3";
constexpr const char* ButtonClick = "ButtonClick";
constexpr const char* ButtonClose = "ButtonClose";
constexpr const char* ButtonPlay = "ButtonPlay";
constexpr const char* PopupAppear = "PopupAppear";
constexpr const char* PopupDisappear = "PopupDisappear";
constexpr const char* Defeat = "Defeat";
constexpr const char* Victory = "Victory";
constexpr const char* Magnet = "Magnet";
constexpr const char* FreezeTimeStart = "FreezeTimeStart";
constexpr const char* FreezeTimeEnd = "FreezeTimeEnd";
constexpr const char* Shuffle = "Shuffle";
constexpr const char* Hint = "Hint";
constexpr const char* TimeWarning = "TimeWarning";
constexpr const char* ExtraTime = "ExtraTime";
constexpr const char* LevelCompleteStar = "LevelCompleteStar";
constexpr const char* LevelCleared = "LevelCleared";
constexpr const char* Collect = "Collect";
constexpr const char* CollectOnlyPop = "CollectOnlyPop";
constexpr const char* CollectEnd = "CollectEnd";
constexpr const char* Eject = "Eject";
constexpr const char* ReleaseItems = "ReleaseItems";
constexpr const char* ChestAppearance = "ChestAppearance";
constexpr const char* ChestOpen = "ChestOpen";
constexpr const char* WeeklyChallengeRewardAppear = "WeeklyChallengeRewardAppear";
constexpr const char* WeeklyChallengeCollect = "WeeklyChallengeCollect";
constexpr const char* LightningBoltDestroy = "LightningBoltDestroy";
constexpr const char* LightningBoltFire = "LightningBoltFire";
constexpr const char* LightningBoltCollect = "LightningBoltCollect";
constexpr const char* SwipePortals = "SwipePortals";
constexpr const char* DiscoballAppear = "DiscoballAppear";
// Plays just once when `isLoop` is left at its default, like the other keys.
constexpr const char* DiscoballLoop = "DiscoballLoop";
constexpr const char* DiscoballSelect = "DiscoballSelect";
constexpr const char* DiscoballClose = "DiscoballClose";
constexpr const char* DiscoballExplosion = "DiscoballExplosion";

} // namespace Corvantis::Tessary::AudioClipKeys
