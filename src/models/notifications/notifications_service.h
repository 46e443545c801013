// The game's only contact with the system's local notifications.
#pragma once

#include "core/time/date_time.h"
#include "models/notifications/notifications.h"

namespace Corvantis::Tessary {

class INotificationsMutableModel : public INotificationsModel {
public:
    virtual void SetEnabled(bool isEnabled) = 0;

    /// As start-up found it: a permission that is granted later does not change it.
    virtual Helmsa::IBindable<bool> PermissionGranted() const = 0;
    virtual void SetPermissionGranted(bool isGranted) = 0;
};

class INotificationsService {
public:
    virtual ~INotificationsService() = default;

    /// True when there is permission and the channel is enabled.
    virtual Helmsa::Promise<bool> InitializeNotifications() = 0;
    /// Requests that overlap share one prompt.
    virtual Helmsa::Promise<bool> RequestPermissions() = 0;
    /// Asks the system anew, since the player can switch the channel there at any time.
    virtual bool IsChannelEnabled() const = 0;

    /// A time in the night moves to the morning. An earlier notification of that id is not cancelled: clear it first.
    virtual void SetupNotification(const std::string& id, std::string title, std::string text, Ticks timestampUtc) = 0;
    /// Also cancels what an earlier run has scheduled under the id.
    virtual void ClearNotification(const std::string& id) = 0;
};

} // namespace Corvantis::Tessary
