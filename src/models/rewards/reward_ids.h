// The ids of rewards, as configurations spell them.
#pragma once

namespace Corvantis::Tessary {

namespace RewardIds {
// Holds the texts by which rewards and other flying things are told apart, compared letter by
// letter, so a changed one no longer matches its configuration.
inline constexpr const char* Coins = "COINS_REWARD";
inline constexpr const char* Magnet = "MAGNET_REWARD";
inline constexpr const char* Fan = "FAN_REWARD";
inline constexpr const char* Undo = "UNDO_REWARD";
inline constexpr const char* Freeze = "FREEZE_REWARD";
inline constexpr const char* Lives = "LIVES";
// Its value is a time in seconds, which GetValueString shows in hours.
inline constexpr const char* InfinityLives = "INF_LIVES_REWARD";
inline constexpr const char* InfinityLightning = "INF_LIGHTNING_REWARD";
inline constexpr const char* InfinityCleaning = "INF_CLEANING_REWARD";
inline constexpr const char* InfinityExtraTime = "INF_EXTRA_TIME_REWARD";
inline constexpr const char* InfinityClock = "INF_CLOCK_REWARD";
inline constexpr const char* ClockPregame = "CLOCK_REWARD";
inline constexpr const char* LightningPregame = "LIGHTNING_REWARD";
inline constexpr const char* DoubleWeeklyItems = "DOUBLE_WEEKLY_ITEMS";
inline constexpr const char* RemoveAds = "REMOVE_ADS";
// A new id also needs an entry in KnownIds, or AddHandler refuses it.
inline constexpr const char* EndlessSaleItemUnlock = "ENDLESS_SALE_ITEM_UNLOCK";
} // namespace RewardIds

/// Things that fly across the screen as rewards do, without being rewards.
namespace ProceduralIds {
// The ids of this group are not in KnownIds, so no handler can be added for them.
inline constexpr const char* Weekly = "WEEKLY";
inline constexpr const char* Portal = "PORTAL";
inline constexpr const char* StarChest = "STAR_CHEST";
inline constexpr const char* GemChest = "GEM_CHEST";
// Case counts: LEVEL_CHEST would be a different id.
inline constexpr const char* LevelChest = "Level_CHEST";
inline constexpr const char* CoinChest = "COIN_CHEST";
inline constexpr const char* PlaneRush = "PLANE_RUSH";
// The text differs from the constant's name, and the text is what gets compared.
inline constexpr const char* ColorBlast = "ColoredHammer";
} // namespace ProceduralIds

} // namespace Corvantis::Tessary
