// Facts about the device and events in the application's life.
#pragma once

#include "helmsa/bindable.h"
#include "helmsa/event.h"

#include <string>

namespace Corvantis::Tessary {

class IApplicationService {
public:
    virtual ~IApplicationService() = default;

    virtual std::string DeviceId() const = 0;
    virtual std::string DeviceModel() const = 0;
    /// "android", "ios" or "unknown".
    virtual std::string Platform() const = 0;
    /// The device's region, such as "GB".
    virtual std::string LocaleCode() const = 0;
    virtual std::string Version() const = 0;
    /// Polled, so it may lag ten seconds behind.
    virtual Helmsa::IBindable<bool> HasInternetConnection() const = 0;

    virtual void OpenURL(const std::string& url) = 0;
    /// Opens the system's page on which the player allows this game's notifications.
    virtual void OpenNotificationSettings() = 0;

    /// The new state, and the seconds that the old one lasted: (true, 90) is a return after 90 s away. The first
    /// change of a run reports 0.
    Helmsa::Event<bool, float> OnApplicationFocus;
    Helmsa::Event<> OnApplicationQuit;
};

} // namespace Corvantis::Tessary
