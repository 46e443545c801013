// The boat race: the player against four bots, one length for each level won.
#pragma once

#include "helmsa/mutable.h"

namespace Corvantis::Tessary {

enum class RaceState { Closed, Available, InProcess, Finished };

class IRaceService {
public:
    virtual ~IRaceService() = default;

    virtual void Init() = 0;
    virtual Helmsa::IBindable<RaceState> State() const = 0;
    virtual void AddPlayerPassedLevel() = 0;
    virtual void CalculateEnemyPassedLevelsAfterMatch() = 0;
};

} // namespace Corvantis::Tessary
