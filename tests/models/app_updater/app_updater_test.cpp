// Which versions call for an update, and what start-up does about it.
#include "core/view_management/view_names.h"
#include "helmsa/runtime.h"
#include "models/app_updater/app_updater.h"
#include "platform/device.h"
#include "platform/host/host.h"
#include "platform/web_requests.h"
#include "plinthos/view_manager.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

TEST(CompareVersionsTest, OnlyTheFirstTwoNumbersOfAWellFormedTextCount) {
    using enum VersionCompatibility;
    const std::pair<const char*, VersionCompatibility> cases[] = {
        {"2.0.0", CriticallyIncompatible},
        {"2", CriticallyIncompatible},
        {"1.10.0", SoftIncompatible},
        {"1.9.9", Unknown},
        {"0.20.0", Unknown},
        {"", Unknown},
        {"2.0.0.1", Unknown},
        {"2.0.x", Unknown},
        {"2.", Unknown},
        {"99999999999", Unknown},
    };
    for (const auto& [latest, expected] : cases)
        EXPECT_EQ(CompareVersions("1.9.5", latest), expected) << latest;
}

class AppUpdaterTest : public GameTest {
protected:
    static constexpr const char* Critical = R"({"AndroidVersion": "99.0.0"})";

    void Serve(std::string document) {
        Get<Host>().Override("UpdaterConfig.json", Engine::HttpResponse::Answer(200, std::move(document)));
    }

    // The answer and the listener must be in place before Boot, since start-up asks for the
    // document by itself.
    void BootIntoPopup(std::string document) {
        Serve(std::move(document));
        Do("set GDPR_ACCEPTED 1");
        Get<Device>().UrlOpened.Add({}, [this](const std::string& url) { Urls.push_back(url); });
        Boot();
        Until(ViewNames::AppUpdater);
        Run(1);
    }

    // True as soon as the event is recorded, false once the time has run out, so a false answer
    // proves a hold for that long and no longer.
    bool StartsWithin(double seconds) {
        return RunUntil([&] { return !EventsNamed("game_initialized").empty(); }, seconds);
    }

    std::vector<std::string> Urls;
};

TEST_F(AppUpdaterTest, ACriticalUpdateHoldsStartUpUntilTheStorePageIsOpened) {
    BootIntoPopup(Critical);
    EXPECT_FALSE(IsVisible("close"));
    EXPECT_FALSE(StartsWithin(3));
    Tap("apply");
    EXPECT_THAT(Urls, testing::ElementsAre(testing::HasSubstr("store.example")));
    EXPECT_TRUE(StartsWithin(10));
}

TEST_F(AppUpdaterTest, AMinorUpdateCanBeClosed) {
    const std::string installed = Get<Device>().AppVersion();
    // Keeps the installed first number and raises the second: 1.9.5 would give 1.999, newer but
    // not critical.
    BootIntoPopup(Json{{"AndroidVersion", installed.substr(0, installed.find('.')) + ".999"}}.dump());
    Tap("close");
    EXPECT_TRUE(StartsWithin(10));
    EXPECT_TRUE(Urls.empty());
}

TEST_F(AppUpdaterTest, APopupThatVanishesDoesNotStopStartUp) {
    BootIntoPopup(Critical);
    // Closing the layer skips both buttons, so start-up must go on without an answer from the
    // player.
    Get<Plinthos::IViewManager>().Close(LayerNames::PopupLayer);
    EXPECT_TRUE(StartsWithin(10));
}

TEST_F(AppUpdaterTest, ABadOrLateAnswerShowsNothing) {
    Ready();
    Serve("{oops");
    ExpectLog("Couldn't parse json {oops to UpdaterConfig.");
    EXPECT_EQ(Await(Get<IAppUpdaterService>().CheckUpdates()), UpdateResult::NotUpdated);
    // A damaged download shows as its size and a printable beginning, not as a screenful of bytes.
    std::size_t longest = 0;
    const Helmsa::Lifetime listening;
    Helmsa::Runtime::Current()->Logged().Add(
        listening, [&](Helmsa::LogLevel, const std::string& text) { longest = std::max(longest, text.size()); });
    // Four bytes of a terminal escape and 40,000 unprintable ones; the log must stay under 400
    // characters.
    Serve("\x1b[2J" + std::string(40'000, '\xff'));
    ExpectLog("Couldn't parse json ?[2J????");
    EXPECT_EQ(Await(Get<IAppUpdaterService>().CheckUpdates()), UpdateResult::NotUpdated);
    EXPECT_LT(longest, 400u);

    Serve(Critical);
    // The answer would be critical if it came in time. At 2.1 seconds it comes after the check has
    // given up, and the further second lets it arrive without opening the popup.
    Get<WebRequests>().SetLocalLatency(2.1);
    EXPECT_EQ(Await(Get<IAppUpdaterService>().CheckUpdates()), UpdateResult::UpdateTimeout);
    Run(1);
    EXPECT_FALSE(IsShowing(ViewNames::AppUpdater));
}

} // namespace
} // namespace Corvantis::Tessary
