// The settings popup, by taps.
#include "core/view_management/view_names.h"
#include "platform/device.h"
#include "platform/platform_settings.h"
#include "plinthos/view_manager.h"
#include "support/level_test.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Not;
using testing::StartsWith;

// Boots into a level, opens the settings popup over it and works its switches and links by taps.
// What a tap did is read from the popup, the mixer, the event list, the stored settings and the
// addresses that the device was asked to open, which gather in one list. Conditions such as a lost
// connection are set before the popup opens.
class SettingsTest : public LevelTest {
protected:
    void OpenSettings() {
        StandAt(QuietLevel);
        BootIntoPlay();
        Get<Device>().UrlOpened.Add({}, [this](const std::string& url) { Urls.push_back(url); });
        Await(Get<Plinthos::IViewManager>().Open(LayerNames::PopupLayer, ViewNames::Settings));
        Run(0.5);
        // Drops the events of booting and opening, so that a test that compares the whole list
        // sees only those of its own taps.
        GetDriver().TakeEvents();
    }

    std::vector<std::string> Urls;
};

TEST_F(SettingsTest, MusicSwitchedOffStaysOffAfterARestart) {
    OpenSettings();
    EXPECT_TRUE(Get<Engine::AudioMixer>().IsMusicPlaying());
    Tap("music");
    Run(0.1);
    EXPECT_FALSE(Get<Engine::AudioMixer>().IsMusicPlaying());
    const Json params{{"type", "music"}, {"action", "disable"}};
    EXPECT_EQ(Do("events")["events"], Json::array({{{"name", "settings_toggle_pressed"}, {"params", params}},
                                                   {{"name", "settings_button_pressed"}, {"params", params}}}));

    // The second opening boots anew, so the silent music and the switch's inactive picture have to
    // come from what was stored.
    Kill();
    OpenSettings();
    EXPECT_FALSE(Get<Engine::AudioMixer>().IsMusicPlaying());
    EXPECT_TRUE(IsVisible("music/squish/inactiveView"));
    EXPECT_EQ(Do("get application_settings")["value"],
              R"({"_audioFxEnabled":true,"_audioMusicEnabled":false,"_hapticEnabled":true})");
}

TEST_F(SettingsTest, LinksOpenOutsideTheGame) {
    Do("net off");
    OpenSettings();
    Tap("support");
    Tap("legal");
    Tap("terms");
    Tap("policy");
    // The list must match in full and in the order of the taps, so "legal" may add no address
    // itself. The mail's subject and body have to be percent-encoded, hence no bare space.
    EXPECT_THAT(
        Urls,
        ElementsAre(AllOf(StartsWith("mailto:support@quenby-glade.example?subject=Quenby%20Glade%20-%20Support&body="),
                          EndsWith("user%20id:%20-"), Not(testing::HasSubstr(" "))),
                    EndsWith("/terms"), EndsWith("/privacy")));
}

TEST_F(SettingsTest, PrivacyChoicesExplainWhenTheyCannotBeChanged) {
    Get<PlatformSettings>().IsGdprRegion = false;
    OpenSettings();
    Tap("legal");
    Tap("privacyChoices");
    Run(1);
    EXPECT_FALSE(IsVisible("Spinner"));
    EXPECT_TRUE(IsVisible("Message"));
    ExpectLog("Can not change GDPR settings right now.");
}

TEST_F(SettingsTest, RefusedNotificationsPutTheToggleBack) {
    Do("notifications deny");
    OpenSettings();
    Tap("notifications");
    Until(ViewNames::Message);
    Tap("confirm");
    // The one address opened comes from confirming the message; the refusal alone opens none.
    EXPECT_THAT(Urls, ElementsAre(Device::NotificationSettingsUrl));
    EXPECT_TRUE(IsVisible("notifications/squish/inactiveView"));
}

} // namespace

} // namespace Corvantis::Tessary
