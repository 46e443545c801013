// The handlers of rewards by id, random draws, and a reward's value as text.
#include "models/rewards/rewards.h"

#include "engine/scene/random.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace Corvantis::Tessary {
namespace {

using namespace RewardIds;

// Collecting a reward looks up its id in a map of handlers and calls the one found with the
// reward's value. Handlers are added beforehand, one for each id in this list, and CheckHandlers
// reports the ids still without one. Separate functions draw rewards by chance and turn their
// values into counts or text.
constexpr std::array KnownIds{Coins,
                              Magnet,
                              Fan,
                              Undo,
                              Freeze,
                              Lives,
                              InfinityLives,
                              InfinityLightning,
                              InfinityCleaning,
                              InfinityExtraTime,
                              InfinityClock,
                              ClockPregame,
                              LightningPregame,
                              DoubleWeeklyItems,
                              RemoveAds,
                              EndlessSaleItemUnlock};
constexpr std::array DurationIds{InfinityClock, InfinityLightning, InfinityLives, DoubleWeeklyItems};
constexpr float SecondsPerHour = 3600;

// Comparing with a std::string compares the characters. Two plain pointers would compare
// addresses.
bool IsAmong(const auto& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class RewardsService final : public IRewardsService {
public:
    // Ads are removed by the purchase itself; the reward is only there to be shown.
    RewardsService() {
        AddHandler(RemoveAds, [](float) {});
    }

    // The first handler for an id stays: a second one is logged and dropped, as is one for an
    // unknown id.
    void AddHandler(const std::string& id, Handler handler) override {
        if (!IsAmong(KnownIds, id))
            Helmsa::Logger::LogError("Trying to add handler for unknown id = " + id);
        else if (!_handlers.emplace(id, std::move(handler)).second)
            Helmsa::Logger::LogError("Trying to add duplicate handler for id " + id);
    }

    // Meaningful only after every handler has been added, since it reports whatever is absent at
    // the time of the call.
    void CheckHandlers() const override {
        for (const std::string id : KnownIds) {
            if (!_handlers.contains(id))
                Helmsa::Logger::LogError("No handler for reward id = " + id);
        }
    }

    void CollectReward(const Reward& reward) override { TryCollect(reward); }

    // Differs from CollectReward in announcing the reward, after its handler has run. A reward
    // without a handler is logged and not announced.
    void ForceCollectReward(const Reward& reward) override {
        if (TryCollect(reward))
            CollectedReward(reward.Id);
    }

private:
    bool TryCollect(const Reward& reward) {
        const auto handler = _handlers.find(reward.Id);
        if (handler == _handlers.end()) {
            Helmsa::Logger::LogError("No handler for reward with id = " + reward.Id);
            return false;
        }
        handler->second(reward.Value);
        return true;
    }

    std::map<std::string, Handler> _handlers;
};

} // namespace

// Adds up the chances and takes the first element whose running sum exceeds the draw. With chances
// 0.2 and 0.5, a draw of 0.1 gives the first, 0.6 the second and 0.8 nothing. An element with
// chance 0 is never taken, and an empty group gives nothing.
std::optional<Reward> GetRandomReward(const RewardGroup& group, Engine::Random& random) {
    const float draw = random.Value();
    float sum = 0;
    for (const RewardGroupElement& element : group.Elements) {
        sum += element.Chance;
        if (draw < sum)
            return element.Reward;
    }
    return std::nullopt;
}

// Each group has a draw of its own, so the result keeps the order of the groups and may be shorter
// than the set, or empty.
std::vector<Reward> GetRandomRewardsFromSet(const RewardSet& set, Engine::Random& random) {
    std::vector<Reward> rewards;
    for (const RewardGroup& group : set.Groups) {
        if (const std::optional<Reward> reward = GetRandomReward(group, random))
            rewards.push_back(*reward);
    }
    return rewards;
}

int RewardCount(float value) {
    // Compared as floats: converting one at or past 2^31 either way is undefined.
    constexpr float PastInt = 2147483648.0f;
    // NaN fails every comparison and would otherwise reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    if (value >= PastInt)
        return std::numeric_limits<int>::max();
    // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Values beyond the range
    // stop at its ends: 3e9 gives the largest int.
    return value <= -PastInt ? std::numeric_limits<int>::min() : static_cast<int>(value);
}

bool IsShownAsDuration(const Reward& reward) {
    return IsAmong(DurationIds, reward.Id);
}

// Durations come out in whole hours, cut down: 5400 seconds give "1", and less than an hour gives
// "0". Other values keep their fraction, so 2.5 stays "2.5".
std::string GetValueString(const Reward& reward) {
    return IsShownAsDuration(reward) ? fmt::to_string(static_cast<int>(reward.Value / SecondsPerHour))
                                     : fmt::to_string(reward.Value);
}

void InstallRewards(Plinthos::Installer& installer) {
    installer.FastBind<RewardsService, IRewardsService>();
}

} // namespace Corvantis::Tessary
