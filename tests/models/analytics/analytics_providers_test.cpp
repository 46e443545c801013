// What the four providers leave in their journals.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/ad_events.h"
#include "core/analytics/events/level_events.h"
#include "core/analytics/events/lobby_events.h"
#include "core/view_management/view_names.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "helmsa/logger.h"
#include "models/ads/ad_networks.h"
#include "platform/analytics/call_journal.h"
#include "platform/platform_settings.h"
#include "plinthos/view_manager.h"
#include "support/level_test.h"
#include "support/memory_cap.h"

#include <gmock/gmock.h>

#include <sstream>

namespace Corvantis::Tessary {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Runs the game and reads the journals that four analytics providers write, one JSON object a
// line. Launch and ChangeConsent bring the game to a state, events are fired by play or by hand,
// and Lines and CloudEventsAmong pick out the lines to compare. Restart separates launches, while
// the journals in the data folder carry on across them, so a count can cover more than one launch.
// The last tests write a CallJournal directly to check its size limit.
constexpr const char* Providers[] = {"SecondAttribution", "Social", "Cloud", "Attribution"};

class AnalyticsProvidersTest : public LevelTest {
protected:
    void Launch(int level = QuietLevel) {
        StandAt(level);
        BootIntoPlay();
    }

    std::string Journal(const std::string& provider) {
        return Get<Engine::DataFolder>().Read("analytics/" + provider + ".jsonl").value_or("");
    }

    /// The lines in which `key` has that text, without their times.
    std::vector<Json> Lines(const std::string& provider, const std::string& key, const std::string& value) {
        std::vector<Json> matches;
        std::istringstream journal(Journal(provider));
        for (std::string text; std::getline(journal, text);) {
            Json line = Json::parse(text);
            line.erase("time");
            // The key is looked for first because reading a missing one with [] would add it as
            // null. The comparison is with text, so a numeric value does not match its digits.
            if (line.contains(key) && line[key] == value)
                matches.push_back(line);
        }
        return matches;
    }

    std::vector<std::string> CloudEventsAmong(std::initializer_list<std::string> names) {
        std::vector<std::string> sent;
        // Journal order and repeats are kept, so a test can check both; other events are left out
        // and cannot disturb it.
        for (const Json& line : Lines("Cloud", "call", "logEvent"))
            if (std::ranges::count(names, line["name"].get<std::string>()) > 0)
                sent.push_back(line["name"]);
        return sent;
    }

    void ChangeConsent(const std::string& button) {
        Await(Get<Plinthos::IViewManager>().Open(LayerNames::PopupLayer, ViewNames::Settings));
        Tap("legal");
        Tap("privacyChoices");
        Tap("ConsentForm/" + button);
        Run(0.5);
    }
};

TEST_F(AnalyticsProvidersTest, TheFirstLaunchIsReportedInOrderAndOnlyOnce) {
    Boot();
    Until(ViewNames::TermsAndPrivacy);
    EXPECT_THAT(Journal("Cloud"), IsEmpty());
    Ready();
    Run(1);
    EXPECT_EQ(Do("get GDPR_ACCEPTED")["value"], 1);
    Restart();
    Ready();
    Run(1);

    EXPECT_THAT(CloudEventsAmong({"terms_accepted", "bi_install", "game_initialized"}),
                ElementsAre("terms_accepted", "bi_install", "game_initialized", "game_initialized"));
    const PlatformSettings& settings = Get<PlatformSettings>();
    EXPECT_FALSE(Journal("SecondAttribution").find(settings.SecondAttributionDevKey) != std::string::npos ||
                 Journal("Attribution").find(settings.AttributionAppToken) != std::string::npos);
}

TEST_F(AnalyticsProvidersTest, WithdrawnConsentHoldsEverythingBackUntilItIsGivenAgain) {
    Launch();
    ChangeConsent("decline");
    Restart();
    // Clears what the earlier launch wrote, so a journal that is empty afterwards was silent under
    // the refusal.
    Get<Engine::DataFolder>().Delete("analytics");
    Launch();
    Run(1);
    // Held back, not dropped: the same event appears in the journal once consent is given, between
    // the start and the consent report.
    Get<IAnalyticsService>().FireEvent(Events::LevelWin(10));
    for (const char* provider : Providers)
        EXPECT_THAT(Journal(provider), IsEmpty()) << provider;
    EXPECT_EQ(Do("get AdsConsentAccepted")["value"], 0);

    ChangeConsent("accept");
    EXPECT_THAT(CloudEventsAmong({"game_initialized", "level_win_10", "mediation_consent"}),
                ElementsAre("game_initialized", "level_win_10", "mediation_consent"));
    EXPECT_EQ(Lines("Cloud", "name", "mediation_consent").at(0)["params"]["consent_source"], "manual");
}

TEST_F(AnalyticsProvidersTest, OnlyAMilestoneWinIsSentAndTheSocialProviderNeverHearsOfIt) {
    for (const int level : {7, 10}) {
        Launch(level);
        Ready();
        ASSERT_EQ(Do("play win")["result"], "won");
        // The win at level 7 does reach the service, so its absence from the journals comes from
        // what is passed on to the providers.
        ASSERT_TRUE(RunUntil([&] { return !EventsNamed("level_win_" + std::to_string(level)).empty(); }));
        Restart();
    }
    for (const std::string provider : Providers) {
        EXPECT_THAT(Lines(provider, "name", "level_win_7"), IsEmpty()) << provider;
        EXPECT_EQ(Lines(provider, "name", "level_win_10").size(), provider == "Social" ? 0u : 1u) << provider;
    }
}

TEST_F(AnalyticsProvidersTest, EachProviderSendsAnEventInItsOwnForm) {
    Launch();
    Get<IAnalyticsService>().FireEvent(Events::StarChestCollected());
    // The two networks differ, so a provider that reported the wrong one would show:
    // SecondAttribution logs the first of them, Attribution the other.
    Get<IAnalyticsService>().FireEvent(Events::AdImpressionRevenueEvent(
        {MonetizationNetwork::Lanternfly, MediationNetwork::LanternflyExchange, "unit", "REWARDED", 0.25, "USD"}));

    // The same parameter arrives as a number, as text, or not at all, depending on the provider.
    EXPECT_EQ(Lines("Cloud", "name", "star_chest_collected").at(0)["params"]["level_num"], 1);
    EXPECT_EQ(Lines("SecondAttribution", "name", "star_chest_collected").at(0)["params"]["level_num"], "1");
    EXPECT_FALSE(Lines("Attribution", "name", "star_chest_collected").at(0).contains("params"));

    EXPECT_EQ(Lines("Cloud", "name", "ad_impression").at(0)["params"]["value"], 0.25);
    EXPECT_EQ(Lines("SecondAttribution", "call", "logAdRevenue").at(0)["mediation"], "Lanternfly");
    EXPECT_EQ(Lines("Social", "call", "logPurchase").at(0)["amount"], 0.25);
    const Json revenue = Lines("Attribution", "call", "trackAdRevenue").at(0);
    EXPECT_EQ(revenue["network"], "LanternflyExchange");
    EXPECT_EQ(revenue["params"]["ad_format"], "REWARDED");
}

TEST_F(AnalyticsProvidersTest, ErrorsAreReportedAndWarningsAreNot) {
    Launch();
    ExpectLog("out of acorns");
    Helmsa::Logger::LogWarning("few acorns");
    Helmsa::Logger::LogError("out of acorns");

    const std::vector<Json> reports = Lines("Cloud", "name", "log_error");
    ASSERT_EQ(reports.size(), 1u);
    // The message is followed by the stack, whose entry holds this test's class name, so renaming
    // the test changes the expected text.
    EXPECT_EQ(reports[0]["params"]["type"],
              "out of acorns\nAnalyticsProvidersTest_ErrorsAreReportedAndWarningsAreNot_Test.TestBody()\n");
}

TEST_F(AnalyticsProvidersTest, TheAttributionBecomesPropertiesOnceForTheInstallation) {
    Get<Engine::DataFolder>().Write("platform.json", R"({"attribution": {"network": "Posters", "campaign": ""}})");
    Launch();
    Restart();
    Launch();

    // An empty campaign and a creative that is not given both become the text null. One line for
    // each after two launches shows that the second sent nothing again.
    for (const auto& [name, value] : {std::pair{"network", "Posters"}, {"campaign", "null"}, {"creative", "null"}}) {
        const std::vector<Json> lines = Lines("Cloud", "property", name);
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0]["value"], value);
    }
}

TEST_F(AnalyticsProvidersTest, AJournalLosesItsOldestLinesWholeAcrossRuns) {
    const std::string filler(CallJournal::MaxBytes / 10, 'x');
    for (const char* run : {"first", "second"}) {
        CallJournal journal(Get<Engine::DataFolder>(), GetWorld().GetClock(), "Test");
        for (int line = 0; line < 6; ++line)
            journal.Record(run, {{"filler", filler}});
        Restart();
    }
    EXPECT_LE(Journal("Test").size(), CallJournal::MaxBytes);
    // Twelve lines of a little over a tenth of the limit cannot fit, but the newest six can. Lines
    // parses what it reads, so a line cut in the middle would throw here.
    EXPECT_EQ(Lines("Test", "call", "second").size(), 6u);
}

// However large it has grown, as another program may have left it, only its newest lines are read: read whole, it
// would take the memory that the game needs.
TEST_F(AnalyticsProvidersTest, AJournalFarPastItsLimitKeepsItsNewestLines) {
    const std::filesystem::path file = Get<Engine::DataFolder>().Path() / "analytics/Test.jsonl";
    Engine::ReplaceFile(file, "");
    // 2 << 30 does not fit a 32-bit int, hence the wider type. The file becomes 2 GiB of zero
    // bytes, eight times the cap below, so reading it whole would fail to allocate.
    std::filesystem::resize_file(file, std::uintmax_t(2) << 30);
    // The leading newline ends the run of zeros, which makes the object a line of its own.
    Engine::AppendToFile(file, "\n{\"call\":\"newest\"}\n");
    try {
        const MemoryCap cap(256 << 20);
        CallJournal(Get<Engine::DataFolder>(), GetWorld().GetClock(), "Test").Record("after");
    } catch (const std::bad_alloc&) {
        ADD_FAILURE() << "the journal was read whole";
    }
    EXPECT_LE(Journal("Test").size(), CallJournal::MaxBytes);
    EXPECT_EQ(Lines("Test", "call", "newest").size(), 1u);
    EXPECT_EQ(Lines("Test", "call", "after").size(), 1u);
}

} // namespace
} // namespace Corvantis::Tessary
