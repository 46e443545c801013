// Turns a reward into its effect. Whoever owns a kind of reward registers the handler of its id.
#pragma once

#include "core/config/reward.h"
#include "helmsa/event.h"
#include "models/rewards/reward_ids.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Random;
}

namespace Corvantis::Tessary {

/// A reward without a handler is logged and dropped; nothing here throws.
class IRewardsService {
public:
    /// Takes the reward's value: an amount, or seconds for a timed reward.
    using Handler = std::function<void(float value)>;

    virtual ~IRewardsService() = default;

    /// The first handler of an id stays for the whole run.
    virtual void AddHandler(const std::string& id, Handler handler) = 0;

    /// Logs every known id that has no handler.
    virtual void CheckHandlers() const = 0;

    virtual void CollectReward(const Reward& reward) = 0;

    /// Collects a reward that will not fly to its counter, and tells the counters through `CollectedReward`.
    virtual void ForceCollectReward(const Reward& reward) = 0;
    Helmsa::Event<const std::string&> CollectedReward;
};

/// Chances are absolute: a group whose chances add up to 0.6 yields nothing four times in ten.
std::optional<Reward> GetRandomReward(const RewardGroup& group, Engine::Random& random);
std::vector<Reward> GetRandomRewardsFromSet(const RewardSet& set, Engine::Random& random);

/// What a reward's value adds to a count: truncated toward zero, nothing for no number, and the most or the least that
/// an int holds for one past it. A served value may be any of these; the handlers saturate what they add.
int RewardCount(float value);

/// Infinite lives, infinite pregame boosts and doubled weekly items: the rewards that are shown as a duration.
bool IsShownAsDuration(const Reward& reward);

/// Whole hours for a reward that is shown as a duration, otherwise the value.
std::string GetValueString(const Reward& reward);

} // namespace Corvantis::Tessary
