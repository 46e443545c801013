// The rankings of all players and of the player's own region.
#pragma once

#include "helmsa/bindable.h"

namespace Corvantis::Tessary {

class ILeaderboardsModel {
public:
    virtual ~ILeaderboardsModel() = default;

    virtual Helmsa::IBindable<bool> LeaderboardsAvailable() const = 0;
};

} // namespace Corvantis::Tessary
