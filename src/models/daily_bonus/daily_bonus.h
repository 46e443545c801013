// One reward for each local calendar day, from a list that starts over when it is paid out or a day is missed.
#pragma once

#include "core/config/reward.h"
#include "core/time/date_time.h"
#include "helmsa/bindable.h"
#include "helmsa/event.h"

namespace Corvantis::Tessary {

inline constexpr const char* DailyRewardFirstLookTutorial = "DailyRewardFirstLookTutorial";

class IDailyBonusModel {
public:
    virtual ~IDailyBonusModel() = default;

    /// Whether the player has reached the level that unlocks it.
    virtual Helmsa::IBindable<bool> IsAvailable() const = 0;
    virtual Helmsa::IBindable<bool> CanCollectNext() const = 0;
    /// The midnight after the last claim; none while there is no streak.
    virtual Helmsa::IBindable<std::optional<Ticks>> NextBonusTimestampUtc() const = 0;

    /// What the present streak has paid.
    virtual const std::vector<Reward>& CollectedRewards() const = 0;
    Helmsa::Event<> OnRewardsChanged;
};

class IDailyBonusService {
public:
    virtual ~IDailyBonusService() = default;

    virtual void InitDailyBonusData() = 0;
    /// Pays today's reward and answers it. A refused claim is logged and answers nothing.
    virtual std::vector<Reward> CollectBonus(int rewardMultiply) = 0;

    /// Set when a run starts without a streak: the main screen then opens the popup by itself, once.
    virtual bool ForceShowFromLobby() const = 0;
    virtual void SetForceShowFromLobby(bool isForced) = 0;
};

} // namespace Corvantis::Tessary
