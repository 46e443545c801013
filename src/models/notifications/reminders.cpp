// What the game reminds the player of, and the switch that turns it all off.
#include "core/config/prompts_config.h"
#include "core/localization/locale_keys.h"
#include "core/localization/localization_model.h"
#include "core/storage/storage_model.h"
#include "core/time/time_debugger.h"
#include "core/time/time_manager.h"
#include "engine/scene/random.h"
#include "models/daily_bonus/daily_bonus.h"
#include "models/lives/lives.h"
#include "models/notifications/notifications_service.h"
#include "plinthos/installer.h"

#include <deque>

namespace Corvantis::Tessary {
namespace {

// Holds the player's wish combined with what the system allowed, not the wish alone.
constexpr const char* NotificationsEnabledKey = "NOTIFICATIONS_ENABLED";
/// A reminder that falls due while the game is running is cancelled this long before it would show.
constexpr Ticks ClearAhead = 5 * TicksPerSecond;

// Bundles what each reminder needs, so that managers pass on a single reference. Reminders keep
// that reference, so this object must outlive them.
struct ReminderServices {
    ReminderServices(INotificationsService& notifications, ILocalizationModel& localization, ITimeManager& time)
        : Notifications(notifications), Localization(localization), Time(time) {}

    INotificationsService& Notifications;
    ILocalizationModel& Localization;
    ITimeManager& Time;
};

// The texts are held as keys and looked up when a reminder is scheduled, so they come in the
// language of that moment.
struct NotificationData {
    std::string Id;
    std::string TitleKey;
    std::string TextKey;
};

/// One id, under which at most one notification waits.
class Reminder : public Helmsa::Owner {
public:
    Reminder(ReminderServices& services, NotificationData data) : _services(services), _data(std::move(data)) {}

    /// No time only clears it.
    void Schedule(std::optional<Ticks> timestampUtc) {
        // The old notification has to go first: setting up a new one overwrites the stored number
        // by which the old one could be cancelled.
        Clear();
        if (!timestampUtc)
            return;
        _services.Notifications.SetupNotification(_data.Id, _services.Localization.GetLocalizedString(_data.TitleKey),
                                                  _services.Localization.GetLocalizedString(_data.TextKey),
                                                  *timestampUtc);
        // The callback fires only if the game is still running by then. A reminder due at 14:00:00
        // is cleared at 13:59:55, and in a closed game it simply shows.
        _services.Time.AddCallback(*timestampUtc - ClearAhead, this, &Reminder::Clear);
    }

    // Serves both as a direct call and as the timed callback. Removing the callback keeps one from
    // an earlier schedule from cancelling a newer notification. It must also work when nothing is
    // scheduled, since `Schedule` starts with it.
    void Clear() {
        _services.Time.RemoveCallback(this, &Reminder::Clear);
        _services.Notifications.ClearNotification(_data.Id);
    }

private:
    ReminderServices& _services;
    NotificationData _data;
};

class INotificationsManager {
public:
    virtual ~INotificationsManager() = default;

    // May be called repeatedly with the same value. Switching off must also clear what an earlier
    // run left behind, because scheduled notifications stay with the system after the game closes.
    virtual void SetEnabled(bool isEnabled) = 0;
};

/// Keeps one reminder at a time that the game may move or take away.
class TimedNotificationManager : public INotificationsManager {
public:
    void SetEnabled(bool isEnabled) override {
        // Ended in both cases. A repeated switch-on would otherwise follow the time twice, and
        // after a switch-off the next change of the time would schedule the reminder again.
        _following.End();
        if (isEnabled)
            _timestampUtc.Bind(_following, &_reminder, &Reminder::Schedule);
        else
            _reminder.Clear();
    }

protected:
    TimedNotificationManager(ReminderServices& services, Helmsa::IBindable<std::optional<Ticks>> timestampUtc,
                             NotificationData data)
        : _timestampUtc(std::move(timestampUtc)), _reminder(services, std::move(data)) {}

private:
    Helmsa::IBindable<std::optional<Ticks>> _timestampUtc;
    Reminder _reminder;
    // Declared last and so destroyed first, while the reminder that it serves still exists.
    Helmsa::Lifetime _following;
};

// A new estimate replaces the waiting reminder, and no estimate clears it.
struct LivesNotificationManager final : TimedNotificationManager {
    LivesNotificationManager(ReminderServices& services, ILivesModel& lives)
        : TimedNotificationManager(
              services, lives.EstimatedFullRestoreTimeUtc(),
              {"NOTIFICATION_LIVES_FULL", "NOTIFICATION_FULL_LIVES_TITLE", "NOTIFICATION_FULL_LIVES_TEXT"}) {}
};

struct DailyBonusNotificationManager final : TimedNotificationManager {
    DailyBonusNotificationManager(ReminderServices& services, IDailyBonusModel& bonus)
        : TimedNotificationManager(
              services, bonus.NextBonusTimestampUtc(),
              {"NOTIFICATION_DAILY_BONUS", "NOTIFICATION_DAILY_BONUS_TITLE", "NOTIFICATION_DAILY_BONUS_TEXT"}) {}
};

/// One reminder on each of the following days, with the texts in a new order every time.
class RetentionReminderNotificationManager final : public INotificationsManager {
public:
    RetentionReminderNotificationManager(ReminderServices& services, IRetentionNotificationConfigModel& hours,
                                         Engine::Random& random)
        : _time(services.Time), _hours(hours), _random(random) {
        // Numbers start at 1 and include the count itself. The locale keys must have a title and a
        // text for each of them, since both results are dereferenced unchecked.
        for (int number = 1; number <= LocaleKeys::RetentionNotificationCount; ++number)
            _reminders.emplace_back(services, NotificationData{fmt::format("RETENTION_NOTIFICATION_{}", number),
                                                               *LocaleKeys::GetRetentionNotificationTitle(number),
                                                               *LocaleKeys::GetRetentionNotificationText(number)});
    }

    // Clears the whole series before it plans a new one, so each call pushes the reminders
    // forward: one that was waiting for later today is replaced by a series that starts tomorrow.
    void SetEnabled(bool isEnabled) override {
        // Pointers are shuffled rather than the reminders, whose addresses the time manager may
        // hold for callbacks.
        std::vector<Reminder*> order;
        for (Reminder& reminder : _reminders) {
            reminder.Clear();
            order.push_back(&reminder);
        }
        if (!isEnabled)
            return;

        // Seeded with one draw from the shared generator, which therefore moves on by the same
        // amount however many reminders there are.
        Engine::Random random(_random.Bits());
        random.Shuffle(order);
        // Days are added in local time, so that a change of the clocks moves no reminder off its hour.
        DateTime day = _time.DeviceNowLocal().Date();
        for (Reminder* reminder : order) {
            // Added before use, so the first reminder falls on tomorrow. Three reminders planned
            // on 10 May get 11, 12 and 13 May.
            day = day + TicksPerDay;
            const int hour = random.Range(_hours->StartHour, _hours->EndHour);
            // The hour is local but `Schedule` takes UTC. For 11 May and hour 14, the sum is 14:00
            // local time, which is 11:00 UTC for a player three hours ahead.
            reminder->Schedule(ToUniversalTime(day + hour * TicksPerHour).Timestamp);
        }
    }

private:
    ITimeManager& _time;
    IRetentionNotificationConfigModel& _hours;
    Engine::Random& _random;
    // A deque, because adding at its end leaves the existing reminders in place, and their
    // addresses serve as callback owners.
    std::deque<Reminder> _reminders;
};

class NotificationsRegister final : public INotificationsRegister {
public:
    NotificationsRegister(INotificationsMutableModel& model, INotificationsService& service, IStorageModel& storage,
                          ITimeDebugger& timeDebugger, Plinthos::All<INotificationsManager> managers)
        : _model(model), _service(service), _storage(storage), _timeDebugger(timeDebugger),
          _managers(std::move(managers)) {}

    Helmsa::Promise<> Initialize() override {
        // Lives until the coroutine ends, across the wait below.
        const auto block = _timeDebugger.StartMeasure("Notifications register");
        const bool isWanted = _storage.LoadBool(NotificationsEnabledKey, true);
        // Runs even when the player has switched reminders off, since it also registers the
        // channel and records the permission for `TrySetEnabled`.
        const bool isPossible = co_await _service.InitializeNotifications();
        // Wanted and possible gives on, and anything else gives off. A refusal is saved too, so
        // the next start finds the switch off.
        StoreEnabled(isWanted && isPossible);
    }

    // Call it after `Initialize` has completed. Before that the switch reads false, and this would
    // clear the reminders instead of starting them.
    void RegisterManagers() override { SwitchManagers(_model.Enabled().Value()); }

    Helmsa::Promise<bool> TrySetEnabled(bool isEnabled) override {
        if (isEnabled) {
            // The recorded permission spares a request. It dates from start-up, so after a later
            // grant this asks again, and the service answers true without a prompt.
            const bool isPermitted = _model.PermissionGranted().Value() || co_await _service.RequestPermissions();
            // A permission alone is not enough, as the channel can be off by itself. Leaving here
            // comes before any change to managers, storage or model.
            if (!isPermitted || !_service.IsChannelEnabled())
                co_return false;
        }
        SwitchManagers(isEnabled);
        StoreEnabled(isEnabled);
        co_return true;
    }

private:
    void SwitchManagers(bool isEnabled) {
        for (INotificationsManager* manager : _managers)
            manager->SetEnabled(isEnabled);
    }

    // Storage and model are written together, so that the next start finds what this run shows.
    void StoreEnabled(bool isEnabled) {
        _storage.SaveBool(NotificationsEnabledKey, isEnabled);
        _model.SetEnabled(isEnabled);
    }

    INotificationsMutableModel& _model;
    INotificationsService& _service;
    IStorageModel& _storage;
    ITimeDebugger& _timeDebugger;
    Plinthos::All<INotificationsManager> _managers;
};

} // namespace

void InstallReminders(Plinthos::Installer& installer) {
    installer.FastBind<ReminderServices>();
    // Binding to `INotificationsManager` is what brings a manager into the register's list. A new
    // kind of reminder needs such a line here.
    installer.FastBind<LivesNotificationManager>().ForServices<INotificationsManager>();
    installer.FastBind<RetentionReminderNotificationManager>().ForServices<INotificationsManager>();
    installer.FastBind<DailyBonusNotificationManager>().ForServices<INotificationsManager>();
    installer.FastBind<NotificationsRegister, INotificationsRegister>();
}

} // namespace Corvantis::Tessary
