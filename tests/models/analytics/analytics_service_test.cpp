// The consent gate, the filters, and the order in which providers hear things.
#include "core/analytics/analytics_provider.h"
#include "core/analytics/events/challenge_events.h"
#include "core/analytics/events/level_events.h"
#include "core/analytics/events/lobby_events.h"
#include "helmsa/mutable.h"
#include "models/legal/legal.h"
#include "support/game_test.h"

#include <algorithm>
#include <map>

namespace Corvantis::Tessary {
namespace {

// Stands two recording providers behind the analytics service and checks which events reach them,
// in what order and with which parameters. A provider keeps what it is sent, and can be made
// unready or made to throw; Consent plays the source of the player's answer. SetUp boots the game
// and adds both providers, so a test sets up the gate or a provider, calls InitializeAsync, fires
// events and searches the record by name.
class RecordingProvider final : public IAnalyticsProvider {
public:
    explicit RecordingProvider(std::string id) : _id(std::move(id)) {}

    Helmsa::Mutable<bool> IsReady{true};
    bool IsBroken = false;
    std::vector<AnalyticsEvent> Received;
    std::map<std::string, std::string> Properties;

    // Finds the first event of that name; -1 means that none arrived, which is why the tests
    // compare with zero.
    std::ptrdiff_t IndexOf(const std::string& name) const {
        const auto found = std::ranges::find(Received, name, &AnalyticsEvent::Name);
        return found == Received.end() ? -1 : found - Received.begin();
    }

    std::string Id() const override { return _id; }
    void Init() override {}
    Helmsa::IBindable<bool> Initialized() const override { return IsReady; }
    void AddParamsFetcher(std::shared_ptr<const IParamsFetcher> fetcher) override { _fetchers.push_back(fetcher); }
    void SetUserId(const std::string&) override {}
    void SetProperty(const std::string& name, const std::string& value) override { Properties[name] = value; }

    void FireEvent(const AnalyticsEvent& event) override {
        // The throw comes before the recording, so a broken provider keeps nothing. Parameters are
        // fetched at this moment and stored with the event.
        if (IsBroken)
            throw std::runtime_error("out of order");
        Received.push_back(WithFetchedParams(event, _fetchers));
    }

private:
    std::string _id;
    ParamsFetchers _fetchers;
};

struct Consent final : IGdprProvider {
    Helmsa::Mutable<bool> IsNeeded{true};
    Helmsa::Mutable<bool> IsAccepted{false};

    Helmsa::IBindable<bool> IsChoicesChangingPossible() const override { return IsNeeded; }
    Helmsa::IBindable<bool> IsGdprAccepted() const override { return IsAccepted; }
    Helmsa::IBindable<bool> IsGdprNeeded() const override { return IsNeeded; }
    Helmsa::Promise<> RequestGdprChoicesChanges() override { co_return; }
};

// Start-up stands at the terms all the while, so that the test alone opens the gate.
class AnalyticsServiceTest : public GameTest {
protected:
    void SetUp() override {
        Boot();
        // The order matters: the attribution provider is served first, so when it throws, the
        // cloud provider is the next one that must still get the event.
        Analytics().AddProvider(Attribution);
        Analytics().AddProvider(Cloud);
    }

    IAnalyticsService& Analytics() { return Get<IAnalyticsService>(); }

    std::shared_ptr<RecordingProvider> Attribution =
        std::make_shared<RecordingProvider>(AnalyticsProvidersIds::Attribution);
    std::shared_ptr<RecordingProvider> Cloud = std::make_shared<RecordingProvider>(AnalyticsProvidersIds::Cloud);
};

TEST_F(AnalyticsServiceTest, EventsWaitForConsentAndForASlowProviderAndKeepTheirOrder) {
    Consent consent;
    Get<ILegalMutableModel>().Follow(&consent);
    Cloud->IsReady.SetValue(false);
    // Fired before the service is initialized, this one is queued as well and still comes out
    // ahead of the level win.
    Analytics().FireEvent(Events::StarChestCollected());
    Analytics().InitializeAsync();
    Analytics().FireEvent(Events::LevelWin(10));
    EXPECT_TRUE(Attribution->Received.empty());

    consent.IsAccepted.SetValue(true);
    EXPECT_EQ(Attribution->IndexOf("star_chest_collected"), 0);
    EXPECT_EQ(Attribution->IndexOf("level_win_10"), 1);
    EXPECT_TRUE(Cloud->Received.empty());

    Cloud->IsReady.SetValue(true);
    EXPECT_EQ(Cloud->Properties["user_segment"], "-1");
    // The cloud provider may have got other events before these, so the check is that the two are
    // neighbours and not that they start the record.
    EXPECT_EQ(Cloud->IndexOf("level_win_10"), Cloud->IndexOf("star_chest_collected") + 1);
    EXPECT_TRUE(Cloud->Received.at(Cloud->IndexOf("star_chest_collected")).Find("level_num"));
    EXPECT_FALSE(Cloud->Received.at(Cloud->IndexOf("level_win_10")).Find("level_num"));
}

TEST_F(AnalyticsServiceTest, EachProviderGetsOnlyTheNamesThatItsFilterLists) {
    Analytics().InitializeAsync();
    // Names differ from row to row, because IndexOf also finds an event from an earlier row. The
    // win at 7 and the win at 10 are separate names.
    const std::tuple<AnalyticsEvent, bool, bool> cases[] = {
        {Events::LevelWin(7), false, false},
        {Events::LevelWin(10), true, true},
        {Events::PlayPressed(), true, false},
        {Events::CoinsChallengePressed(), true, false},
        {Events::CoinsChallengeCollected(2, 1, 1), true, true},
    };
    for (const auto& [event, reachesCloud, reachesAttribution] : cases) {
        Analytics().FireEvent(event);
        EXPECT_EQ(Cloud->IndexOf(event.Name()) >= 0, reachesCloud) << event.Name();
        EXPECT_EQ(Attribution->IndexOf(event.Name()) >= 0, reachesAttribution) << event.Name();
    }
}

TEST_F(AnalyticsServiceTest, AProviderThatThrowsCostsTheNextOneNothing) {
    Analytics().InitializeAsync();
    Attribution->IsBroken = true;
    // The expected text holds the provider's class name and, in the next line, the test's own, so
    // renaming either changes it.
    ExpectLog("An exception raised on sending level_win_10 to RecordingProvider : out of order at ");
    ExpectLog("AProviderThatThrowsCostsTheNextOneNothing_Test::TestBody()"); // the stack that it was sent from

    Analytics().FireEvent(Events::LevelWin(10));
    EXPECT_GE(Cloud->IndexOf("level_win_10"), 0);
}

} // namespace
} // namespace Corvantis::Tessary
