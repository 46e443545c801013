// The two boosts that lie on the field as items and act when tapped: Lightning and Clock.
#pragma once

#include "core/assets/item.h"
#include "core/config/boosts_config.h"
#include "helmsa/event.h"
#include "helmsa/mutable.h"

namespace Corvantis::Tessary {

constexpr const char* IngameBoostItemId(IngameBoostType type) {
    return type == IngameBoostType::Lightning ? LightningItemId : ClockItemId;
}

/// Both calls throw before `InitBoostsData`.
class IIngameBoostsModel {
public:
    virtual ~IIngameBoostsModel() = default;

    virtual Helmsa::IBindable<bool> BoostUnlocked(IngameBoostType type) const = 0;
    virtual int BoostUnlockLevel(IngameBoostType type) const = 0;
};

class IIngameBoostsService {
public:
    virtual ~IIngameBoostsService() = default;

    Helmsa::Event<IngameBoostType> IngameBoostActivated;

    virtual void InitBoostsData() = 0;
    /// Drops so many items at random points of the open field.
    virtual void CreateBoost(IngameBoostType type, int count) = 0;
};

} // namespace Corvantis::Tessary
