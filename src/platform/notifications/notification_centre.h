// The phone's local notifications. It shows none, and remembers in notifications.json all that a phone would.
#pragma once

#include "helmsa/promise.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class DataFolder;
class Scheduler;
} // namespace Engine

namespace Corvantis::Tessary {

struct PlatformSettings;

enum class NotificationPermission { NotAsked, Granted, Denied, DeniedAndDontAskAgain };

struct NotificationChannel {
    static constexpr int NoImportance = 0;
    static constexpr int DefaultImportance = 3;

    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = NoImportance;
    bool ShowsBadge = false;
    bool Vibrates = false;
    bool HasLights = false;
    bool BypassesDoNotDisturb = false;
    bool IsPublicOnLockScreen = false;

    bool IsEnabled() const { return Importance != NoImportance; }

    void Keys(auto& key) {
        key("id", Id);
        key("name", Name);
        key("description", Description);
        key("importance", Importance);
        key("badge", ShowsBadge);
        key("vibration", Vibrates);
        key("lights", HasLights);
        key("bypassDoNotDisturb", BypassesDoNotDisturb);
        key("public", IsPublicOnLockScreen);
    }
};

struct LocalNotification {
    int Id = 0;
    std::string Channel;
    std::string Title;
    std::string Text;
    /// Local time in ISO 8601, without a zone.
    std::string FireTime;

    void Keys(auto& key) {
        key("id", Id);
        key("channel", Channel);
        key("title", Title);
        key("text", Text);
        key("fireTime", FireTime);
    }
};

class NotificationCentre : public Helmsa::Owner {
public:
    NotificationCentre(Engine::DataFolder& folder, Engine::Scheduler& scheduler, const PlatformSettings& settings);
    ~NotificationCentre();

    int ApiLevel() const { return _apiLevel; }
    bool HasPermission() const { return _state.Permission == NotificationPermission::Granted; }
    /// Answers in a later frame. The player agrees, unless they have turned the game down in the system settings.
    Helmsa::Promise<NotificationPermission> RequestPermission();

    std::optional<NotificationChannel> GetChannel(std::string_view id) const;
    /// A channel that exists stays as the player has set it.
    void RegisterChannel(NotificationChannel channel);

    /// Answers the id that it gives the notification.
    int Send(LocalNotification notification);
    /// Harmless with an id that is unknown or cancelled.
    void Cancel(int id);
    /// Those waiting and those shown, in the order sent.
    const std::vector<LocalNotification>& Notifications() const { return _state.Notifications; }
    /// The title of the notification whose tap started this run.
    const std::optional<std::string>& LaunchingTitle() const { return _launchingTitle; }

    /// What the player does outside the game. A tap takes the oldest notification away and starts the next run.
    void SetAllowed(bool isAllowed);
    void SetChannelsEnabled(bool areEnabled);
    void TapOldest();

private:
    struct State {
        NotificationPermission Permission = NotificationPermission::NotAsked;
        std::vector<NotificationChannel> Channels;
        std::vector<LocalNotification> Notifications;
        int LastId = 0;
        std::optional<std::string> TappedTitle;

        void Keys(auto& key) {
            key("permission", Permission);
            key("channels", Channels);
            key("notifications", Notifications);
            key("lastId", LastId);
            key("tappedTitle", TappedTitle);
        }
    };

    State& Change();
    void SaveChanges();

    Engine::DataFolder& _folder;
    Engine::Scheduler& _scheduler;
    int _apiLevel;
    State _state;
    std::optional<std::string> _launchingTitle;
    bool _hasChanged = false;
};

} // namespace Corvantis::Tessary
