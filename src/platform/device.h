// What the operating system knows about the device, and the pages that it can open.
#pragma once

#include "helmsa/event.h"

#include <string>

namespace Engine {
class DataFolder;
class Random;
} // namespace Engine

namespace Corvantis::Tessary {

class Device {
public:
    Device(Engine::DataFolder& folder, Engine::Random& random) : _folder(folder), _random(random) {}

    /// Made up at first use and kept for the installation.
    std::string Id();
    std::string Model() const;
    /// "android", "ios" or "unknown".
    std::string PlatformName() const;
    /// The two letters of the locale's country.
    std::string Region() const;
    std::string AppVersion() const { return TESSARY_VERSION; }

    /// Without a connection every web request fails, even one to the local host.
    bool IsOnline() const { return _isOnline; }
    void SetOnline(bool isOnline) { _isOnline = isOnline; }

    /// Hands links to the desktop's browser and mail program from now on. Until then they are only announced.
    void UseSystemBrowser() { _usesSystemBrowser = true; }
    void OpenUrl(const std::string& url);
    /// A desktop has no such page, so this is only announced, as `NotificationSettingsUrl`.
    void OpenNotificationSettings() { UrlOpened(NotificationSettingsUrl); }

    static constexpr const char* NotificationSettingsUrl = "intent:android.settings.APP_NOTIFICATION_SETTINGS";
    Helmsa::Event<std::string> UrlOpened;

private:
    Engine::DataFolder& _folder;
    Engine::Random& _random;
    std::string _id;
    bool _isOnline = true;
    bool _usesSystemBrowser = false;
};

} // namespace Corvantis::Tessary
