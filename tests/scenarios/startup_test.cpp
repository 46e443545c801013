// From launch to the first screen, in good conditions and bad.
#include "core/view_management/view_names.h"
#include "drive/ui_survey.h"
#include "engine/storage/data_folder.h"
#include "engine/ui/label.h"
#include "models/game/game_service.h"
#include "platform/device.h"
#include "plinthos/view_manager.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <set>

namespace Corvantis::Tessary {
namespace {

// The tests start the game in various conditions and wait for the first view that it reaches.
// Launch is the short way there, with the terms already accepted; the test of the terms boots by
// itself to meet them. What is stored outlives Kill and Restart, so a later start within a test
// shows what the earlier one kept.
class StartupTest : public GameTest {
protected:
    // The patch and the acceptance have to be in place before Boot. A failed assertion leaves only
    // this helper, and the test that called it goes on.
    void Launch() {
        Do(R"(patch Config/GlobalConfig {"miscsConfig":{"firstExitToMainScreenAfter":0}})");
        Do("set GDPR_ACCEPTED 1");
        Boot();
        ASSERT_TRUE(RunUntil([&] { return !EventsNamed("game_initialized").empty(); }));
    }
};

TEST_F(StartupTest, ANewPlayerStartsInTheLevelAndALaterOneOnTheMainScreen) {
    Launch();
    EXPECT_TRUE(IsShowing(ViewNames::GameField));
    EXPECT_EQ(Do("get LEVEL_KEY")["value"], 0);
    EXPECT_EQ(Do("get LEVEL_SUM_KEY")["value"], 0);
    EXPECT_EQ(Do("get application_settings")["value"],
              R"({"_audioFxEnabled":true,"_audioMusicEnabled":true,"_hapticEnabled":true})");
    EXPECT_EQ(EventsNamed("bi_install").size(), 1u);
    EXPECT_FALSE(EventsNamed("time_benchmark").empty());

    Kill();
    Do("set LEVEL_SUM_KEY 1");
    Launch();
    EXPECT_TRUE(IsShowing(ViewNames::MainScreen));
    EXPECT_TRUE(EventsNamed("bi_install").empty());
    // The events are counted anew for each launch, so one is expected here and not two.
    EXPECT_EQ(EventsNamed("game_initialized").size(), 1u);
}

TEST_F(StartupTest, TheTermsHoldEverythingUpAndReturnUntilAccepted) {
    Boot();
    std::set<std::string> urls;
    // A set, because many of the taps below hit the same link.
    Get<Device>().UrlOpened.Add({}, [&](const std::string& url) { urls.insert(url); });
    Run(1);
    const Engine::Rect text = FindUi(GetWorld(), "gdprText").Shown;
    constexpr float Step = 40;
    // Taps a grid over the whole text, 80 apart across and 40 down, so that the test need not know
    // where the links stand.
    for (float y = text.Min.y; y < text.Max.y; y += Step)
        for (float x = text.Min.x; x < text.Max.x; x += 2 * Step)
            GetDriver().Tap({x, y});
    // The set is sorted, so the privacy link comes first, and no third address may have been
    // opened.
    EXPECT_THAT(urls, testing::ElementsAre(testing::EndsWith("/privacy"), testing::EndsWith("/terms")));
    EXPECT_FALSE(IsShowing(ViewNames::LoadingScreen));

    // Closing the popup lets loading go on but accepts nothing, so the next start asks again.
    Get<Plinthos::IViewManager>().Close(LayerNames::PopupLayer);
    Until(ViewNames::LoadingScreen);
    ExpectLog("Gdpr closed without accepting!");
    Restart();
    Boot();
    Tap("accept");
    Until(ViewNames::LoadingScreen);
    Kill();
    Boot();
    Until(ViewNames::LoadingScreen);
}

TEST_F(StartupTest, DamagedFilesAndNoNetworkCostNothingButTheirContents) {
    // Cut-off JSON that cannot be parsed, written before the restart so that the next launch has
    // to read it.
    for (const char* file : {"RemoteConfig.json", "SessionHistory.json", "platform.json", "AssetCache/catalog.json"})
        Get<Engine::DataFolder>().Write(file, "{oops");
    Restart();
    Do("net off");
    Launch();
    EXPECT_EQ(Do("play win")["result"], "won");
    Until(ViewNames::WinPopup);
    EXPECT_TRUE(Await(Get<IGameService>().StartGameOnCurrentLevel(true)));
    Get<IGameService>().QuitGame();
    Until(ViewNames::MainScreen);

    const Json games = Json::parse(*Get<Engine::DataFolder>().Read("SessionHistory.json"))["_array"].back()["games"];
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0]["levelId"], 0);
    EXPECT_EQ(games[0]["result"], true);
    EXPECT_EQ(games[1]["levelId"], 1);
    // A level that was quit is recorded like one that was not won.
    EXPECT_EQ(games[1]["result"], false);
}

} // namespace

} // namespace Corvantis::Tessary
