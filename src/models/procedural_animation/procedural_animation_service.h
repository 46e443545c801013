// The queue of rewards that fly to their counters. It only shows the flight: granting a reward is its giver's job.
#pragma once

#include "core/config/reward.h"
#include "core/ui/container_type.h"
#include "helmsa/event.h"
#include "helmsa/promise.h"
#include "helmsa/promise_tool.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Corvantis::Tessary {

/// A reward flies as one item for each whole unit of its value, and as this many at most.
inline constexpr int MostFlyingItemsPerReward = 9;

/// The screen that the player is on, which decides where a flight starts.
enum class StateType { Main, Portal, Game, Race, PlaneRush, WinXEvent, ColorBlast, NoAds, EndlessSale };

struct SubmitAnimationData {
    std::vector<Reward> Rewards;
    /// Where all of them fly. Without one, each reward's id decides.
    std::optional<ContainerType> Container;
    /// Called once, when the first item arrives.
    std::function<void()> RewardReachedContainer;
};

class ProceduralAnimationSource;

class IProceduralAnimationService {
public:
    virtual ~IProceduralAnimationService() = default;

    /// Requests play one at a time, in order. The promise is cancelled when its request is stopped.
    virtual Helmsa::Promise<> ScheduleAndPlayAnimation(SubmitAnimationData data) = 0;

    /// Cancels the waiting requests and the playing one, whose items in the air report their arrival at once.
    virtual void StopAnimation() = 0;

    /// Raised for every item that arrives, so that a counter moves when its items land.
    Helmsa::Event<ContainerType> RewardReachTarget;

    virtual StateType State() const = 0;
    virtual void SetAnimationsGlobalState(StateType state) = 0;

    /// For the one view that plays the requests: the next, once the one before has ended.
    virtual Helmsa::Promise<std::shared_ptr<ProceduralAnimationSource>> GetNextAnimation(Helmsa::Scope consumer) = 0;

    /// For a counter that goes on counting what has landed on it for a while: `Landed` waits for that too. It must
    /// end by itself.
    virtual void AddCounting(Helmsa::Promise<> counting) = 0;
    /// Ends once every counting added so far has, however it ended.
    virtual Helmsa::Promise<> Counted() = 0;
};

/// Ends once everything submitted so far has landed or been stopped, and the counters show it, for a window that must
/// not open over rewards in flight: an empty request ends when those before it have.
inline Helmsa::Promise<> Landed(IProceduralAnimationService& flyOuts) {
    co_await Helmsa::Ended(flyOuts.ScheduleAndPlayAnimation({}));
    co_await flyOuts.Counted();
}

} // namespace Corvantis::Tessary
