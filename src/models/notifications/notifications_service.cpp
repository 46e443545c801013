// The permission, the channel, the system's id of each reminder, and the push token.
#include "models/notifications/notifications_service.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/prompt_events.h"
#include "core/config/prompts_config.h"
#include "core/storage/storage_model.h"
#include "helmsa/logger.h"
#include "platform/notifications/notification_centre.h"
#include "platform/notifications/push_messaging.h"
#include "plinthos/installer.h"

#include <charconv>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

/// In spite of its name, true lets start-up ask.
constexpr const char* DontAskPermissionAgainKey = "DONT_ASK_NOTIFICATION_PERMISSION";
// Joined with a reminder's id, this gives the storage key of the system's number for it:
// "RETENTION_NOTIFICATION_2" is kept under "NOTIFICATION_ID_RETENTION_NOTIFICATION_2".
constexpr const char* NotificationIdPrefix = "NOTIFICATION_ID_";
// Registering, looking up and sending must all use this same id, or a notification would go to a
// channel that was never registered.
constexpr const char* ChannelId = "corvantis.tessary.channel";
// Android asks the player for leave to notify from this API level on. Below it, start-up takes the
// permission as given and shows no prompt.
constexpr int FirstApiLevelThatAsks = 33;

// Holds both flags in memory only. `NotificationsRegister::StoreEnabled` is what saves the switch.
class NotificationsModel final : public INotificationsMutableModel {
public:
    Helmsa::IBindable<bool> Enabled() const override { return _enabled; }
    void SetEnabled(bool isEnabled) override { _enabled.SetValue(isEnabled); }
    Helmsa::IBindable<bool> PermissionGranted() const override { return _permissionGranted; }
    void SetPermissionGranted(bool isGranted) override { _permissionGranted.SetValue(isGranted); }

private:
    Helmsa::Mutable<bool> _enabled{false};
    Helmsa::Mutable<bool> _permissionGranted{false};
};

class AndroidNotificationService final : public INotificationsService {
public:
    AndroidNotificationService(NotificationCentre& centre, INotificationsMutableModel& model, IStorageModel& storage,
                               IAnalyticsService& analytics, IRetentionNotificationConfigModel& hours)
        : _centre(centre), _model(model), _storage(storage), _analytics(analytics), _hours(hours) {}

    // Settles the permission first, then the channel, and needs both for a true result. With the
    // permission granted but the channel switched off, the model says granted and the result is
    // still false.
    Promise<bool> InitializeNotifications() override {
        bool isGranted = _centre.HasPermission();
        // A missing key counts as true, so a first run may ask. When the permission is already
        // there, neither the key nor the API level is looked at.
        if (!isGranted && _storage.LoadBool(DontAskPermissionAgainKey, true))
            isGranted = _centre.ApiLevel() < FirstApiLevelThatAsks || co_await RequestPermissions();
        // `TrySetEnabled` reads this flag to decide whether it has to ask.
        _model.SetPermissionGranted(isGranted);

        // This must come before the check at the end, because a channel that does not exist counts
        // as disabled.
        InitChannel();
        if (const auto& title = _centre.LaunchingTitle())
            _analytics.FireEvent(Events::PushOpened(*title));
        co_return isGranted&& IsChannelEnabled();
    }

    Promise<bool> RequestPermissions() override {
        if (_centre.HasPermission())
            co_return true;
        // A second caller during the prompt waits for the same promise and gets the same answer.
        // Once that is settled, the next call starts a new request.
        if (!_request.IsPending())
            _request = AskThePlayer();
        co_return co_await _request;
    }

    bool IsChannelEnabled() const override {
        const auto channel = _centre.GetChannel(ChannelId);
        return channel && channel->IsEnabled();
    }

    // With the channel disabled, nothing is sent and no id is saved, and the caller is not told.
    void SetupNotification(const std::string& id, std::string title, std::string text, Ticks timestampUtc) override {
        if (!IsChannelEnabled())
            return;
        // The night begins where the day's hours end, so the end hour is passed first.
        const DateTime fireTime = CheckNightTimeGetCorrectTime(timestampUtc, _hours->EndHour, _hours->StartHour);
        const int systemId = _centre.Send({.Channel = ChannelId,
                                           .Title = std::move(title),
                                           .Text = std::move(text),
                                           .FireTime = fireTime.ToString()});
        // One key holds one number. Saving replaces the earlier one, which can then no longer be
        // cancelled from here.
        _storage.SaveString(NotificationIdPrefix + id, std::to_string(systemId));
    }

    void ClearNotification(const std::string& id) override {
        const std::string stored = _storage.LoadString(NotificationIdPrefix + id);
        const char* const end = stored.data() + stored.size();
        int systemId = 0;
        // The whole text must be a number: "42" cancels 42, while an empty text or "42x" cancels
        // nothing.
        if (const auto [last, error] = std::from_chars(stored.data(), end, systemId);
            error == std::errc{} && last == end)
            _centre.Cancel(systemId);
    }

private:
    // Runs once for each prompt, however many callers wait for it, so an acceptance is reported
    // once.
    Promise<bool> AskThePlayer() {
        const bool isGranted = co_await _centre.RequestPermission() == NotificationPermission::Granted;
        if (isGranted)
            _analytics.FireEvent(Events::PushAccepted());
        co_return isGranted;
    }

    // Runs at each start. Android keeps the player's own settings for a channel that already
    // exists, so this does not switch a disabled one back on.
    void InitChannel() {
        _centre.RegisterChannel({.Id = ChannelId,
                                 .Name = "Corvantis Tessary notification channel",
                                 .Description = "Generic notifications",
                                 .Importance = NotificationChannel::DefaultImportance,
                                 .ShowsBadge = true,
                                 .Vibrates = true,
                                 .IsPublicOnLockScreen = true});
    }

    NotificationCentre& _centre;
    INotificationsMutableModel& _model;
    IStorageModel& _storage;
    IAnalyticsService& _analytics;
    IRetentionNotificationConfigModel& _hours;
    // Kept as a field so that overlapping calls can find the request in progress.
    Promise<bool> _request;
};

class RemoteNotificationsService final : public IRemoteNotificationsService {
public:
    RemoteNotificationsService(INotificationsModel& model, PushMessaging& push) : _model(model), _push(push) {}

    Promise<std::optional<std::string>> GetNotificationsToken() override {
        // While the switch is off, the push service is asked for neither permission nor a token.
        if (!_model.Enabled().Value())
            co_return std::nullopt;
        // Both waits are inside the block, so a failure of either ends as no token. If the
        // permission request throws, no token is requested.
        try {
            co_await _push.RequestPermission();
            co_return co_await _push.GetToken();
        } catch (const std::exception& error) {
            Helmsa::Logger::LogWarning("Fail to get notifications token. Error: " + Helmsa::ErrorText(error));
            co_return std::nullopt;
        }
    }

private:
    INotificationsModel& _model;
    PushMessaging& _push;
};

} // namespace

void InstallNotifications(Plinthos::Installer& installer) {
    // The same model is bound under both interfaces: the switch that is written through the
    // mutable one is what the token service reads through the other.
    installer.FastBind<NotificationsModel, INotificationsModel>().ForServices<INotificationsMutableModel>();
    installer.FastBind<RemoteNotificationsService, IRemoteNotificationsService>();
    installer.FastBind<AndroidNotificationService, INotificationsService>();
}

} // namespace Corvantis::Tessary
