// The weekly challenge: collect the item of the week.
#pragma once

#include "core/assets/item.h"
#include "helmsa/bindable.h"
#include "helmsa/promise.h"

namespace Corvantis::Tessary {

class IWeeklyChallengeModel {
public:
    virtual ~IWeeklyChallengeModel() = default;

    /// The special item of this week; empty until the challenge has loaded.
    virtual Helmsa::IBindable<std::string> RequiredItemId() const = 0;
};

class IWeeklyChallengeService {
public:
    virtual ~IWeeklyChallengeService() = default;

    virtual Helmsa::Promise<> LoadData() = 0;
    /// A count of 0 when the level gets none.
    virtual ItemCount GetSpecialItemsToCreate(int levelNumber) = 0;
};

} // namespace Corvantis::Tessary
