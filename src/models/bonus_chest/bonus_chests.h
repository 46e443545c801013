// The two chests of the main screen: one fills with stars, the other with levels passed.
#pragma once

#include "core/config/reward.h"
#include "helmsa/bindable.h"

namespace Corvantis::Tessary {

class IBonusChest {
public:
    virtual ~IBonusChest() = default;

    virtual void InitData() = 0;

    /// The stars or levels that fill it.
    virtual Helmsa::IBindable<int> Interval() const = 0;
    /// From 0 to 1.
    virtual Helmsa::IBindable<float> Progress() const = 0;
    bool CanCollect() const { return Progress().Value() >= 1; }
    /// What the indicator showed last. It is not stored.
    virtual float LastSeenProgress() const = 0;
    virtual void UpdateLastSeenProgress() = 0;

    /// Pays one chest, however many intervals are full, and answers its rewards. One that is not full logs an error.
    virtual std::vector<Reward> CollectChest() = 0;
};

class IStarChestService : public IBonusChest {
public:
    virtual Helmsa::IBindable<int> CurrentStars() const = 0;
};

class ILevelChestService : public IBonusChest {
public:
    /// The shown level number at which the chest is full.
    virtual int RequiredLevelNumber() const = 0;
};

} // namespace Corvantis::Tessary
