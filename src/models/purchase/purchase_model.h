// The side of the purchase model that the purchase service and the providers write.
#pragma once

#include "models/purchase/purchase.h"

namespace Corvantis::Tessary {

class IPurchaseMutableModel : public IPurchaseModel {
public:
    virtual void LoadData() = 0;
    virtual void SetEnabled(bool isEnabled) = 0;
    virtual void SetHasSubscription(bool hasSubscription) = 0;
    virtual void SetNoAds(bool isNoAds) = 0;
};

} // namespace Corvantis::Tessary
