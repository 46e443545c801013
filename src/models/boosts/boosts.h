// The stock of the four boosts that are used during a level.
#pragma once

#include "core/config/boosts_config.h"
#include "helmsa/bindable.h"
#include "helmsa/event.h"

namespace Corvantis::Tessary {

class IBoostsModel {
public:
    virtual ~IBoostsModel() = default;

    virtual Helmsa::IBindable<int> BoostsCount(BoostType type) const = 0;

    /// False while the boost is locked.
    virtual Helmsa::IBindable<bool> BoostsAvailability(BoostType type) const = 0;

    /// True while a use takes nothing from the stock, as on the level that introduces the boost.
    virtual Helmsa::IBindable<bool> BoostsUnlimitedState(BoostType type) const = 0;
};

class IBoostsService {
public:
    virtual ~IBoostsService() = default;

    virtual void LoadBoostData() = 0;

    /// Spends nothing when the level is not playing, the boost is cooling down or the field cannot apply it.
    virtual void UseBoost(BoostType type) = 0;
    virtual void AddBoost(BoostType type, int count) = 0;

    Helmsa::Event<BoostType> BoostUsed;
};

} // namespace Corvantis::Tessary
