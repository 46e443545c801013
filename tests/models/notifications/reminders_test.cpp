// What the system's notification centre holds, through switches, restarts and refusals.
#include "core/time/time_manager.h"
#include "models/daily_bonus/daily_bonus.h"
#include "models/lives/lives.h"
#include "models/notifications/notifications_service.h"
#include "platform/notifications/notification_centre.h"
#include "platform/platform_settings.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <set>

namespace Corvantis::Tessary {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Checks which reminders the notification centre holds after launches, lost lives, claimed gifts
// and changes of permission. Launch patches the configuration and boots, a test then acts through
// the game's services, and Scheduled or TimesOf reads back what was set. Commands such as
// "notifications deny" play the part of the system, so they come before the launch or request that
// they are to affect. The player's switch is saved and carries over a restart, which is why
// several tests launch more than once.
constexpr const char* LivesTitle = "Your lives are full";

class RemindersTest : public GameTest {
protected:
    // The patches come before Boot so that the first reminders already follow them. A life is
    // restored in 100 seconds here, and the lives test counts on that number.
    void Launch(int startHour = 10, int endHour = 21) {
        Do("set GDPR_ACCEPTED 1");
        Do("set LEVEL_SUM_KEY 8");
        Do("patch Config/GlobalConfig " +
           Json{{"retentionNotificationConfig", {{"minHour", startHour}, {"maxHour", endHour}}},
                {"livesConfig", {{"restoreDuration", 100}}}}
               .dump());
        Boot();
        ASSERT_TRUE(RunUntil([&] { return !EventsNamed("game_initialized").empty(); }));
    }

    const std::vector<LocalNotification>& Scheduled() { return Get<NotificationCentre>().Notifications(); }

    // Returns every match, so a reminder that was set twice shows up as two times.
    std::vector<std::string> TimesOf(std::string_view title) {
        std::vector<std::string> times;
        for (const LocalNotification& notification : Scheduled())
            if (notification.Title == title)
                times.push_back(notification.FireTime);
        return times;
    }

    // The result says whether the change went through, not whether reminders are now on: switching
    // off gives true as well.
    bool Switch(bool isOn) { return Await(Get<INotificationsRegister>().TrySetEnabled(isOn)); }
    Json StoredSwitch() { return Do("get NOTIFICATIONS_ENABLED")["value"]; }
    std::optional<std::string> Token() { return Await(Get<IRemoteNotificationsService>().GetNotificationsToken()); }
};

TEST_F(RemindersTest, EachLaunchLeavesOneReminderOnEachOfElevenDaysUntilTheyAreSwitchedOff) {
    // A stored id that is not a number must not cost the launch one of its reminders.
    Do(R"(set NOTIFICATION_ID_RETENTION_NOTIFICATION_3 "oops")");
    // The second launch has to replace what the first one set: still 11 reminders, not 22.
    for (int launch = 0; launch < 2; ++launch) {
        Kill(2 * 86400);
        Launch();
        ASSERT_EQ(Scheduled().size(), 11u);
        std::set<std::string> titles;
        DateTime day = Get<ITimeManager>().DeviceNowLocal().Date();
        for (const LocalNotification& reminder : Scheduled()) {
            const DateTime time = AsLocalDateTime(reminder.FireTime);
            day = day + TicksPerDay;
            // Holds just for full hours from 10 to 20. 14:30 would be compared with 14:00 and
            // fail, and 21:00 with 20:00.
            EXPECT_EQ(time, day + std::clamp(time.Hour(), 10, 20) * TicksPerHour) << reminder.FireTime;
            titles.insert(reminder.Title);
        }
        EXPECT_EQ(titles.size(), 11u);
    }
    EXPECT_TRUE(Token());

    EXPECT_TRUE(Switch(false));
    // Losing a life would otherwise set the reminder for full lives.
    Get<ILivesService>().TryRemoveLive();
    EXPECT_THAT(Scheduled(), IsEmpty());
    EXPECT_EQ(StoredSwitch(), 0);
    EXPECT_FALSE(Token());
}

TEST_F(RemindersTest, AWindowWithoutHoursPutsEveryReminderOffByADay) {
    Launch(10, 10);
    ASSERT_EQ(Scheduled().size(), 11u);
    const DateTime today = Get<ITimeManager>().DeviceNowLocal().Date();
    std::set<std::string> times;
    for (const LocalNotification& reminder : Scheduled())
        times.insert(reminder.FireTime);
    std::set<std::string> expected;
    // Days 2 to 12 are again eleven, each one day later than the days 1 to 11 of a normal window.
    for (int day = 2; day <= 12; ++day)
        expected.insert((today + day * TicksPerDay + 10 * TicksPerHour).ToString());
    EXPECT_EQ(times, expected);
}

TEST_F(RemindersTest, ATimeInTheNightMovesToTheMorning) {
    Launch(9, 22);
    // The window is 9 to 22. 23:30 is past it and moves to 9:00 the next day, 06:15 waits for 9:00
    // the same day, and 21:59 is still inside.
    const std::pair<const char*, const char*> cases[] = {{"2027-02-01T23:30", "2027-02-02T09:00:00"},
                                                         {"2027-02-01T06:15", "2027-02-01T09:00:00"},
                                                         {"2027-02-01T21:59", "2027-02-01T21:59:00"}};
    for (const auto& [due, set] : cases) {
        // The due time doubles as the title, so that TimesOf can pick out this one reminder.
        Get<INotificationsService>().SetupNotification(due, due, "", ToUniversalTime(AsLocalDateTime(due)).Timestamp);
        EXPECT_THAT(TimesOf(due), ElementsAre(set));
    }
}

TEST_F(RemindersTest, TheLivesReminderOutlastsItsEarlierTimeAndGoesJustBeforeItsOwn) {
    Launch();
    Get<ILivesService>().TryRemoveLive();
    Get<ILivesService>().TryRemoveLive();
    EXPECT_EQ(TimesOf(LivesTitle).size(), 1u);

    // Two lives at 100 seconds each are full after 200. The steps reach 97, 190 and 197 seconds:
    // the reminder outlasts the 100 that held after the first loss, and is gone 3 seconds before
    // its own time.
    for (const auto& [seconds, left] : {std::pair{97, 1u}, {93, 1u}, {7, 0u}}) {
        Away(seconds);
        Run(0.1);
        EXPECT_EQ(TimesOf(LivesTitle).size(), left) << seconds;
    }
}

TEST_F(RemindersTest, AClaimedDailyBonusIsAnnouncedForTheNextMorning) {
    Launch();
    Get<IDailyBonusService>().CollectBonus(1);
    const DateTime tomorrow = Get<ITimeManager>().DeviceNowLocal().Date() + TicksPerDay;
    EXPECT_THAT(TimesOf("Your daily gift is here"), ElementsAre((tomorrow + 10 * TicksPerHour).ToString()));
}

TEST_F(RemindersTest, ARefusalKeepsRemindersOffUntilThePlayerSwitchesThemOn) {
    Do("notifications deny");
    Launch();
    EXPECT_THAT(EventsNamed("push_accepted"), IsEmpty());
    EXPECT_FALSE(Switch(true));
    EXPECT_THAT(Scheduled(), IsEmpty());

    Do("notifications allow");
    Restart();
    Launch();
    // Permission given later in the system does not turn the switch back on; the player has to do
    // that.
    EXPECT_EQ(StoredSwitch(), 0);
    EXPECT_THAT(Scheduled(), IsEmpty());

    Do("notifications mute");
    EXPECT_FALSE(Switch(true));
    EXPECT_EQ(StoredSwitch(), 0);
    Do("notifications unmute");
    EXPECT_TRUE(Switch(true));
    EXPECT_EQ(Scheduled().size(), 11u);
}

TEST_F(RemindersTest, AnOldSystemIsNotAskedAndOverlappingRequestsShareOnePrompt) {
    // Android asks for leave to post notifications from API level 33 on, so at 32 the reminders
    // are set without a prompt.
    Get<PlatformSettings>().ApiLevel = 32;
    Launch();
    EXPECT_EQ(Scheduled().size(), 11u);
    EXPECT_THAT(EventsNamed("push_accepted"), IsEmpty());

    // The first request is left open while the second is made; both succeed, and the single event
    // shows that one prompt answered them.
    const auto first = Get<INotificationsService>().RequestPermissions();
    EXPECT_TRUE(Await(Get<INotificationsService>().RequestPermissions()));
    EXPECT_TRUE(Await(first));
    EXPECT_EQ(EventsNamed("push_accepted").size(), 1u);
}

TEST_F(RemindersTest, OnlyTheRunThatATapStartedReportsIt) {
    Launch();
    const std::string title = Scheduled().at(0).Title;
    Do("notifications tap");
    Restart();
    Launch();
    EXPECT_EQ(*EventsNamed("push_opened").at(0).Find("type"), AnalyticsValue(title));
    // The tap belongs to the run before this restart, so this one has nothing to report.
    Restart();
    Launch();
    EXPECT_THAT(EventsNamed("push_opened"), IsEmpty());

    Do("net off");
    ExpectLog("Fail to get notifications token.");
    EXPECT_FALSE(Token());
}

} // namespace
} // namespace Corvantis::Tessary
