// The steps that the screens of the boat race and the plane rush take alike.
#pragma once

#include "models/procedural_animation/procedural_animation_service.h"
#include "plinthos/payload.h"

#include <optional>
#include <string>

namespace Corvantis::Tessary {

class IContestFlow {
public:
    virtual ~IContestFlow() = default;

    /// Stops what is flying, and replaces the screen.
    virtual Helmsa::Promise<> OpenScreen(StateType flyOutState, std::string viewName) = 0;

    /// Counts a start under `key`. True for the first two, which show the rules.
    virtual bool CountGuideShowing(std::string_view key) = 0;
    /// Counts a finish under `key`, and answers the count when it is one that analytics want to hear of.
    virtual std::optional<int> CountMilestone(std::string_view key) = 0;

    /// Grants the rewards now. The payload is that of the chest which shows them.
    virtual Plinthos::Payload PayPlace(int place, const std::vector<Reward>& rewards) = 0;
};

} // namespace Corvantis::Tessary
