// The weekly challenge: collect the item of the week, and climb a ladder of rewards that starts afresh each week.
#pragma once

#include "core/assets/item.h"
#include "core/config/reward.h"
#include "core/time/date_time.h"
#include "helmsa/bindable.h"
#include "helmsa/promise.h"

#include <optional>

namespace Corvantis::Tessary {

/// Due on the level that unlocks the challenge; the indicator shows it.
inline constexpr const char* WeeklyChallengeMetaTutorial = "WeeklyChallengeMetaTutorial";

struct RewardLevelData {
    Tessary::Reward Reward;
    int RequiredItems = 0;

    void Keys(auto& key) {
        key("reward", Reward);
        key("requiredItems", RequiredItems);
    }
};

/// Until the challenge has loaded it is unavailable and locked, and has no item and no ladder.
class IWeeklyChallengeModel {
public:
    virtual ~IWeeklyChallengeModel() = default;

    virtual Helmsa::IBindable<bool> IsAvailable() const = 0;
    virtual Helmsa::IBindable<bool> IsUnlocked() const = 0;
    virtual int RequiredLevel() const = 0;

    /// The special item of this week.
    virtual Helmsa::IBindable<std::string> RequiredItemId() const = 0;
    /// The game was last started in a week with another item.
    virtual bool GoalItemChangedSinceLastStart() const = 0;
    virtual Helmsa::IBindable<Ticks> EndTimestampUtc() const = 0;

    virtual const std::vector<RewardLevelData>& RewardLevels() const = 0;
    /// How many rewards have been taken this week.
    virtual Helmsa::IBindable<int> CurrentRewardLevel() const = 0;
    /// None, with nothing required, once all have been taken.
    virtual Helmsa::IBindable<std::optional<Reward>> NextReward() const = 0;
    virtual Helmsa::IBindable<int> RequiredProgress() const = 0;
    /// It may run past what is required; the rest counts towards the next reward.
    virtual Helmsa::IBindable<int> CurrentProgress() const = 0;
    virtual int LastSeenProgress() const = 0;

    /// Until then each collected item counts twice.
    virtual Helmsa::IBindable<std::optional<Ticks>> DoubledItemsEndTimestampUtc() const = 0;

    bool CanObtainReward() const {
        return NextReward().Value() && CurrentProgress().Value() >= RequiredProgress().Value();
    }
};

class IWeeklyChallengeService {
public:
    virtual ~IWeeklyChallengeService() = default;

    virtual Helmsa::Promise<> LoadData() = 0;
    /// For the level that is starting. A count of 0 when it gets none.
    virtual ItemCount GetSpecialItemsToCreate() = 0;
    virtual void CountCollectedItems(int count) = 0;
    /// Moves up the ladder if the progress allows it. Paying the reward is the caller's step.
    virtual std::optional<Reward> TryObtainReward() = 0;

    virtual void UpdateLastSeenProgress() = 0;
    virtual void ResetWeeklyItemChangedState() = 0;
};

} // namespace Corvantis::Tessary
