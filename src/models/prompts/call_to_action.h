// Prompts on the main screen that ask the player to do one thing outside the game. Each shows a few times, then rests.
#pragma once

#include "helmsa/promise.h"

namespace Corvantis::Tessary {

class ICallToActionService {
public:
    virtual ~ICallToActionService() = default;

    /// Once, after the level and the coins are loaded and before anything else here.
    virtual void Initialize() = 0;

    virtual bool ShouldBeShown() const = 0;
    /// The popup has opened: the prompt is no longer due, and one showing is used up.
    virtual void TrackAttempt() = 0;
    /// The player has accepted. The reward and the action wait until the popup is gone.
    virtual void CountActionPerformed() = 0;

    /// Pays a reward that is waiting, and ends when the player has had time to see it.
    virtual Helmsa::Promise<> TryGrantReward() = 0;
    /// False when no action was waiting.
    virtual bool TryPerformAction() = 0;
};

/// The invitation to the community group: it pays coins, and ends for good once accepted.
class ICommunityGroupService : public ICallToActionService {};

/// The request to allow tracking. Only iOS has such a setting, so nothing here makes it due.
class IAttService : public ICallToActionService {};

} // namespace Corvantis::Tessary
