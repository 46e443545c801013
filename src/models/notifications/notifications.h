// The reminders that the game schedules on the device, and its address for messages from the backend.
#pragma once

#include "helmsa/bindable.h"

#include <optional>
#include <string>

namespace Corvantis::Tessary {

class INotificationsModel {
public:
    virtual ~INotificationsModel() = default;

    /// The player's switch. False until start-up has read it.
    virtual Helmsa::IBindable<bool> Enabled() const = 0;
};

class INotificationsRegister {
public:
    virtual ~INotificationsRegister() = default;

    /// Without the system's permission, this turns the player's switch off until they turn it on again.
    virtual Helmsa::Promise<> Initialize() = 0;
    /// Starts the reminders, or clears those of an earlier run when the switch is off.
    virtual void RegisterManagers() = 0;
    /// Switching on may ask the system for permission. False, with nothing changed, when the system would show nothing.
    virtual Helmsa::Promise<bool> TrySetEnabled(bool isEnabled) = 0;
};

class IRemoteNotificationsService {
public:
    virtual ~IRemoteNotificationsService() = default;

    /// None while reminders are off, or when the push service gives none. Never fails.
    virtual Helmsa::Promise<std::optional<std::string>> GetNotificationsToken() = 0;
};

} // namespace Corvantis::Tessary
