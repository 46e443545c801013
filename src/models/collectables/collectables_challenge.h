// The gem and the coins challenge: for some days of each week levels hold an item that fills a row of chests.
#pragma once

#include "core/config/reward.h"
#include "core/time/date_time.h"
#include "helmsa/bindable.h"
#include "models/collectables/collectables_items.h"

#include <optional>

namespace Corvantis::Tessary {

inline constexpr const char* GemChallengeFirstLook = "GemChallengeMetaFirstLookTutorial";
inline constexpr const char* CoinsChallengeFirstLook = "CoinsChallengeMetaFirstLookTutorial";

class ICollectablesChallenge {
public:
    virtual ~ICollectablesChallenge() = default;

    /// The configuration turns it on; off, it never runs.
    virtual Helmsa::IBindable<bool> Enabled() const = 0;
    /// Below the level it opens at, or before the first level is known.
    virtual Helmsa::IBindable<bool> Locked() const = 0;
    /// Within a window: it has an end and no start to wait for.
    virtual Helmsa::IBindable<bool> Active() const = 0;
    /// Enabled, unlocked and active.
    virtual Helmsa::IBindable<bool> IsAvailable() const = 0;
    /// Every chest of this window has been opened.
    virtual Helmsa::IBindable<bool> Completed() const = 0;
    /// None outside a window.
    virtual Helmsa::IBindable<std::optional<Ticks>> EndTimestampUtc() const = 0;
    /// The next window's start while waiting for it; none while a window runs, and none before it unlocks.
    virtual Helmsa::IBindable<std::optional<Ticks>> StartTimestampUtc() const = 0;
    virtual const std::string& RequiredItem() const = 0;

    /// It may run past what is required; the rest counts towards the next chest. Both are 0 once completed.
    virtual Helmsa::IBindable<int> CurrentProgress() const = 0;
    virtual Helmsa::IBindable<int> RequiredProgress() const = 0;
    /// The progress that the lobby has shown the player.
    virtual Helmsa::IBindable<int> LastSeenProgress() const = 0;
    virtual void UpdateLastSeenProgress() = 0;

    virtual void InitData() = 0;
    /// For the level that is starting.
    virtual std::optional<ItemCount> GetItemsToCreate() = 0;
    virtual void CountItems(int collectedItemsCount) = 0;
    /// Grants the rewards of the chest that is due, and answers them.
    virtual std::optional<std::vector<Reward>> TryCompleteLevel() = 0;

    /// Collecting, with a full bar.
    virtual Helmsa::IBindable<bool> CanCompleteLevel() const = 0;

    bool IsCollecting() const { return IsAvailable().Value() && !Completed().Value(); }
};

class IGemChallengeService : public ICollectablesChallenge {};
class ICoinsChallengeService : public ICollectablesChallenge {};

} // namespace Corvantis::Tessary
