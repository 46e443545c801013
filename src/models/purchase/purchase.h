// Purchases for real money.
#pragma once

#include "helmsa/bindable.h"
#include "helmsa/promise.h"

namespace Corvantis::Tessary {

class IPurchaseModel {
public:
    virtual ~IPurchaseModel() = default;

    /// True while purchases can be made.
    virtual Helmsa::IBindable<bool> Enabled() const = 0;
};

class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;

    virtual Helmsa::Promise<> Initialize() = 0;
};

/// The adapter to the phone's billing.
class IPurchaseProvider {
public:
    virtual ~IPurchaseProvider() = default;

    /// Enables purchases when it succeeds.
    virtual Helmsa::Promise<> Init() = 0;
};

} // namespace Corvantis::Tessary
