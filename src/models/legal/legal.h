// The terms of use, and the player's privacy consent.
#pragma once

#include "helmsa/bindable.h"
#include "helmsa/promise.h"

namespace Corvantis::Tessary {

/// Without a provider all three consent flags are false, so whoever waits for "given or not needed" goes on at once.
class ILegalModel {
public:
    virtual ~ILegalModel() = default;

    virtual Helmsa::IBindable<bool> IsGdprChoicesChangeAvailable() const = 0;
    virtual Helmsa::IBindable<bool> IsGdprAccepted() const = 0;
    virtual Helmsa::IBindable<bool> IsGdprNeeded() const = 0;
    virtual bool IsFirstLaunchPassed() const = 0;
};

/// Where consent comes from: the ad mediation, which knows the player's region and shows the choices.
class IGdprProvider {
public:
    virtual ~IGdprProvider() = default;

    virtual Helmsa::IBindable<bool> IsChoicesChangingPossible() const = 0;
    virtual Helmsa::IBindable<bool> IsGdprAccepted() const = 0;
    virtual Helmsa::IBindable<bool> IsGdprNeeded() const = 0;
    virtual Helmsa::Promise<> RequestGdprChoicesChanges() = 0;
};

class ILegalMutableModel : public ILegalModel {
public:
    /// Makes the three flags follow the provider's. With none they are false again.
    virtual void Follow(const IGdprProvider* provider) = 0;
    virtual void CountFirstLaunch() = 0;
};

class ILegalService {
public:
    virtual ~ILegalService() = default;

    /// Shows the terms until they have been accepted once. Succeeds however the popup ends.
    virtual Helmsa::Promise<> RequestTermsAndPrivacyAcceptanceIfNeeded() = 0;
    /// Fails while the choices cannot be changed.
    virtual Helmsa::Promise<> RequestGdprChoicesChanging() = 0;

    virtual void RegisterGdprProvider(IGdprProvider& provider) = 0;
    virtual void UnregisterGdprProvider(IGdprProvider& provider) = 0;
};

} // namespace Corvantis::Tessary
