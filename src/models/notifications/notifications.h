// The reminders that the game schedules on the device.
#pragma once

#include "helmsa/bindable.h"

namespace Corvantis::Tessary {

class INotificationsModel {
public:
    virtual ~INotificationsModel() = default;

    virtual Helmsa::IBindable<bool> Enabled() const = 0;
};

class INotificationsRegister {
public:
    virtual ~INotificationsRegister() = default;

    virtual Helmsa::Promise<> Initialize() = 0;
    /// Switching on may ask the system for permission. False, with nothing changed, when that is refused.
    virtual Helmsa::Promise<bool> TrySetEnabled(bool isEnabled) = 0;
};

} // namespace Corvantis::Tessary
