// The two boosts that are chosen before a level and act when it starts.
#pragma once

#include "core/config/boosts_config.h"
#include "core/time/date_time.h"
#include "helmsa/bindable.h"

#include <optional>

namespace Corvantis::Tessary {

class IPregameBoostsModel {
public:
    virtual ~IPregameBoostsModel() = default;

    /// Whether the boost is chosen for the next level.
    virtual Helmsa::IBindable<bool> GetBoostState(PregameBoostType type) const = 0;
    virtual Helmsa::IBindable<int> GetBoostCount(PregameBoostType type) const = 0;

    virtual Helmsa::IBindable<bool> GetBoostLocked(PregameBoostType type) const = 0;
    virtual Helmsa::IBindable<int> GetBoostUnlockLevel(PregameBoostType type) const = 0;

    /// An infinite boost fires at every level start, chosen or not, and takes nothing from the stock.
    virtual Helmsa::IBindable<bool> GetBoostInfinity(PregameBoostType type) const = 0;
    virtual Helmsa::IBindable<std::optional<Ticks>> GetBoostInfinityTimestampUtc(PregameBoostType type) const = 0;
};

class IPregameBoostsService {
public:
    virtual ~IPregameBoostsService() = default;

    virtual void InitPregameBoosts() = 0;

    /// Switches both off, unless the configuration remembers the choice.
    virtual void ResetBoostsState() = 0;

    /// A boost without stock stays off.
    virtual void EnableBoost(PregameBoostType type) = 0;
    virtual void DisableBoost(PregameBoostType type) = 0;
    virtual void SwitchBoostEnabled(PregameBoostType type) = 0;

    virtual void AddBoost(PregameBoostType type, int count) = 0;
    virtual void AddBoostInfinityTime(PregameBoostType type, float seconds) = 0;

    /// Fires the chosen and the infinite boosts on the field. True when any fired.
    virtual bool ActivateEnabledBoosts() = 0;
};

} // namespace Corvantis::Tessary
