// The portal's configuration, its saved state and the rules of repairing.
#include "support/portal_test.h"

#include "engine/storage/data_folder.h"
#include "support/temp_folder.h"

#include <limits>
#include <set>

namespace Corvantis::Tessary {
namespace {

// Boots the game with portal configurations derived from TwoArches and checks which arches open,
// what repairs cost and what a restart brings back. A test edits the Json, hands it over through
// Serve or BootIntoLobby, and then works with Repair, Arch and Hammers. StandInLobby comes before
// the boot and sets how many hammers the player starts with. Configuration and progress are kept
// separately, so a restart can join old progress to a new configuration, and several tests do just
// that.
constexpr const char* Cache = "PortalConfig.json";

TEST_F(PortalTest, FallsBackFromTheHostToTheLastGoodAnswerToTheBuiltInArches) {
    StandInLobby(0);
    Do("net off");
    Ready();
    EXPECT_EQ(EventsNamed("remote_portal_config_not_found").size(), 1u);
    EXPECT_EQ(Portal().PortalArchLevels().size(), 9u);
    // The nine built-in arches are a last resort and are not written to the cache, which holds
    // answers from the host.
    EXPECT_FALSE(Get<Engine::DataFolder>().Exists(Cache));

    // The byte order mark and the zero-width spaces must be skipped for parsing, yet the cache
    // keeps the answer exactly as it was served.
    const std::string served = "\uFEFF\u200B" + TwoArches().dump() + "\u200B";
    ExpectLog("Couldn't parse json");
    // The good answer has to come first: the garbage and the empty answer that follow are refused,
    // and both runs fall back on the copy it left in the cache.
    for (const std::string& answer : {served, std::string("{garbage"), std::string()}) {
        Restart();
        Serve(answer);
        Ready();
        EXPECT_EQ(Portal().PortalArchLevels().size(), 2u) << answer;
        EXPECT_EQ(Get<Engine::DataFolder>().Read(Cache), served) << answer;
    }
}

TEST_F(PortalTest, StartsDespiteADamagedStateAndLeavesOutArchesThatMakeNoSense) {
    StandInLobby(0);
    Get<Engine::DataFolder>().Write("PortalState.json", "{\"Portals\": 7");
    ExpectLog("PortalState.json");
    Json config = TwoArches();
    Json& arches = config["PortalArchLevels"];
    for (const char* fault :
         {R"({"Id": "Room", "OpenDate": "soon"})", R"({"Id": "Dog", "PortalGroups": []})", R"({"Id": "Nowhere"})"}) {
        // The element is copied before push_back, because growing the array may move the elements
        // it holds. The merge patch then spoils one field of the copy and leaves the rest valid.
        arches.push_back(Json(arches[1]));
        arches.back().merge_patch(Json::parse(fault));
    }
    BootIntoLobby(config);
    EXPECT_EQ(Portal().PortalArchLevels().size(), 2u);
    EXPECT_TRUE(Get<Engine::DataFolder>().Exists("PortalState.json.bad"));
}

TEST_F(PortalTest, RepairsGoGroupByGroupAndTheLastOpensTheNextArch) {
    // Fourteen hammers are chosen to fall short by one: the first piece costs 5 and leaves 9, the
    // second costs 10. Two more make 11, and paying for the second piece leaves 1.
    StandInLobby(14);
    BootIntoLobby();
    EXPECT_FALSE(Repair(2)) << "its group is not open yet";
    EXPECT_TRUE(Repair(0));
    EXPECT_FALSE(Repair(0)) << "it would count twice";
    EXPECT_FALSE(Repair(1)) << "one short";
    EXPECT_EQ(Hammers(), 9);

    Get<IPortalResourcesModel>().TryAdd(Hammer, 2);
    EXPECT_TRUE(Repair(1));
    EXPECT_FALSE(Arch(0).TryGetReward()) << "the count has moved past the first step";
    EXPECT_EQ(Arch(1).State().Value(), ArchState::Closed);

    // Reading the events also clears them, so the list below holds only those of the last repair.
    Do("events");
    EXPECT_TRUE(Repair(2));
    std::vector<std::string> names;
    // The copy lives as long as the loop, whatever becomes of the value that Do returned.
    for (const Json& event : Json(Do("events")["events"]))
        names.push_back(event["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"portal_item_repaired", "portal_completed", "portal_available"}));
    EXPECT_EQ(Arch(1).State().Value(), ArchState::Open);
    // The finished arch has a reward due, and it can be taken once.
    EXPECT_TRUE(Arch(0).TryGetReward());
    EXPECT_FALSE(Arch(0).TryGetReward());
}

// Nothing in the portal's rules keeps a count from going below none, so a restart must not change it either.
TEST_F(PortalTest, ACountTakenBelowNoneIsTheSameAfterARestart) {
    StandInLobby(2);
    BootIntoLobby();
    EXPECT_TRUE(Get<IPortalResourcesModel>().TryAdd(Hammer, -5));
    // 2 - 5 = -3, and the sign has to survive saving and loading.
    EXPECT_EQ(Get<IPortalResourcesModel>().GetResource(Hammer).Value(), -3);
    EXPECT_EQ(Hammers(), -3);

    Restart();
    BootIntoLobby();
    EXPECT_EQ(Get<IPortalResourcesModel>().GetResource(Hammer).Value(), -3);
    EXPECT_EQ(Hammers(), -3);
}

TEST_F(PortalTest, AReloadWakesTheFirstGroupAndTheCurrentOneOnly) {
    Json config = TwoArches();
    Json& groups = config["PortalArchLevels"][0]["PortalGroups"];
    // With one piece of price 1 in each group, a repair finishes a group, and the index of an item
    // is also that of its group.
    groups = Json::array();
    for (const char* id : {"Heart", "Garden", "Gate"})
        groups.push_back({{"Id", id}, {"PortalLevels", {{{"Id", std::string(id) + "Piece"}, {"ResourcePrice", 1}}}}});
    StandInLobby(5);
    BootIntoLobby(config);
    ASSERT_TRUE(Repair(0));
    ASSERT_TRUE(Repair(1));
    Restart();
    BootIntoLobby(config);
    const auto isActive = [this](std::size_t item) { return Arch(0).Items().at(item)->IsActive().Value(); };
    EXPECT_EQ(Arch(0).CompletedLevels().Value(), 2);
    // Two repairs make "Gate" the current group. "Heart" is awake as the first, while "Garden",
    // finished and in between, stays asleep.
    EXPECT_TRUE(isActive(0));
    EXPECT_FALSE(isActive(1));
    EXPECT_TRUE(isActive(2));

    ASSERT_TRUE(Repair(2));
    Restart();
    BootIntoLobby(config);
    EXPECT_EQ(Arch(0).State().Value(), ArchState::Completed);
    // With everything repaired there is no further group to move on to, so the last one still
    // counts as current.
    EXPECT_TRUE(isActive(0));
    EXPECT_FALSE(isActive(1));
    EXPECT_TRUE(isActive(2));
}

TEST_F(PortalTest, AnArchThatANewConfigurationLeavesWithNothingBrokenIsFinished) {
    StandInLobby(5);
    BootIntoLobby();
    Repair(0);
    Restart();

    Json config = TwoArches();
    Json& groups = config["PortalArchLevels"][0]["PortalGroups"];
    // One piece was repaired. Dropping the second group and the other piece of the first leaves
    // one piece in all, so the saved progress already completes the arch.
    groups.erase(1);
    groups[0]["PortalLevels"].erase(1);
    BootIntoLobby(config);
    EXPECT_EQ(Arch(0).State().Value(), ArchState::Completed);
    EXPECT_TRUE(Arch(0).WasOpen());
    EXPECT_EQ(Portal().CurrentArch(), &Arch(1));
}

TEST_F(PortalTest, ADateOpensAnArchWhateverTheArchBeforeIt) {
    StandInLobby(0);
    Json config = TwoArches();
    config["PortalArchLevels"][1]["OpenDate"] = "2027-01-10T00:00:00Z";
    config["PortalArchLevels"][1]["Condition"]["Timer"]["Date"] = "2027-01-10T00:00:00Z";
    BootIntoLobby(config);
    // Plenty of hammers make no difference: the date alone keeps this arch closed.
    Get<IPortalResourcesModel>().SetResource(Hammer, 100);
    EXPECT_EQ(Arch(1).State().Value(), ArchState::Closed);
    EXPECT_GT(Arch(1).TimeLeft().Value(), TicksPerDay);
    EXPECT_FALSE(Arch(1).NeedInstantOpening());

    Away(7 * 24 * 3600);
    Run(0.1);
    EXPECT_EQ(Arch(1).State().Value(), ArchState::Open);
    EXPECT_FALSE(Arch(1).TimeLeft().Value());
}

// Two players who do the same on the same seed, but for the early level that one of them asks for first.
TEST_F(PortalTest, AnEarlyLevelDrawsItsNumberAsAnyOtherDoes) {
    // Each call plays in its own folder with its own driver, so the two players share nothing but
    // the seed.
    const auto dealt = [](int earlyLevels) {
        const TempFolder folder;
        Driver driver({.DataFolder = folder.Path(), .DrawsFrames = false});
        driver.Do("set GDPR_ACCEPTED 1");
        driver.Do("set LEVEL_KEY 3");
        driver.Do("net off");
        driver.Boot();
        IPortalService& portal = driver.Get<IPortalService>();
        driver.RunUntil([&] { return !portal.PortalArchLevels().empty(); });
        for (int level = 0; level < earlyLevels; ++level)
            portal.GetSpecialItemsToCreate(1);
        std::vector<int> counts;
        for (int draw = 0; draw < 40; ++draw)
            counts.push_back(portal.GetSpecialItemsToCreate(2).Count);
        driver.Quit();
        return counts;
    };
    const std::vector<int> withoutEarly = dealt(0);
    const std::vector<int> withEarly = dealt(1);
    // The early level gives no hammers but still uses up a number, so its player is one draw
    // ahead: elements 1 to 39 of the first list equal 0 to 38 of the second.
    EXPECT_EQ(std::vector(withoutEarly.begin() + 1, withoutEarly.end()),
              std::vector(withEarly.begin(), withEarly.end() - 1));
}

TEST_F(PortalTest, LevelsCarryOneToFourHammersFromTheThirdAndOnlyAWinKeepsThem) {
    StandInLobby(0);
    Do("set MagnetTutorial 1");
    BootIntoLobby();
    std::set<int> counts;
    // Levels are counted from zero here: 1 is the second level, which carries nothing, and 2 is
    // the third, where hammers begin.
    for (int draw = 0; draw < 200; ++draw) {
        EXPECT_EQ(Portal().GetSpecialItemsToCreate(1).Count, 0);
        counts.insert(Portal().GetSpecialItemsToCreate(2).Count);
    }
    EXPECT_EQ(counts, (std::set{1, 2, 3, 4}));

    Do("start");
    const int dealt = CountItems(Hammer);
    Run(2);
    Take({Hammer});
    Run(2);
    // Hammers taken during play are held back until the level is won.
    EXPECT_EQ(Hammers(), 0);
    Do("play win");
    Until("WinPopup");
    EXPECT_GE(Hammers(), 1);
    // The win may find some of the dealt hammers still on the board, so their number is an upper
    // limit and not the exact result.
    EXPECT_LE(Hammers(), dealt);
    Ready();
    EXPECT_TRUE(Portal().CollectedItems().empty());
}

TEST_F(PortalTest, ARewardPastAnIntGivesTheMostCoinsThatCanBeHeld) {
    StandInLobby(14);
    Json config = TwoArches();
    // 1e300 is far beyond an int, so the sum has to stop at 2147483647 and not overflow. The saved
    // amount must read back the same.
    config["PortalArchLevels"][0]["PortalRewards"][1]["Rewards"][0]["Value"] = 1e300;
    BootIntoLobby(config);
    ASSERT_TRUE(Repair(0));
    ASSERT_TRUE(Arch(0).TryGetReward());
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
    Restart();
    Ready();
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
}

// A served configuration may leave nothing that this build can show, and the cached answer brings it back on an
// offline start: then no level carries a portal item and the win popup has no portal panel.
TEST_F(PortalTest, WithNothingToShowLevelsCarryNoPortalItemAndTheWinPopupNoPanel) {
    StandInLobby(0);
    Do("set MagnetTutorial 1");
    Json noArch = TwoArches();
    for (Json& arch : noArch["PortalArchLevels"])
        arch["ArchId"] = "Unknown" + arch["ArchId"].get<std::string>();
    Json noItem = TwoArches();
    noItem["PortalResourcesConfig"]["PortalResources"] = Json::array();
    ExpectLog("is not downloaded");
    // The first configuration loses both arches, as their ids are unknown to the build; the second
    // keeps its two arches but has no resource to hand out.
    for (const auto& [config, archCount] : {std::pair{noArch, 0u}, std::pair{noItem, 2u}}) {
        // The online round comes first because it fills the cache from which the offline round
        // starts.
        for (const bool isOffline : {false, true}) {
            Restart();
            Do(isOffline ? "net off" : "net on");
            if (!isOffline)
                Serve(config.dump());
            Ready();
            ASSERT_EQ(Portal().PortalArchLevels().size(), archCount) << isOffline;
            EXPECT_EQ(Portal().GetSpecialItemId(), "") << archCount << isOffline;
            if (archCount == 0)
                EXPECT_EQ(Portal().GetSpecialItemsToCreate(5), ItemCount{}) << isOffline;

            Do("start");
            EXPECT_EQ(CountItems(Hammer), 0) << archCount << isOffline;
            Do("play win");
            Until("WinPopup");
            Run(0.5);
            EXPECT_FALSE(IsVisible("WinPopup/portalItems")) << archCount << isOffline;
            Tap("WinPopup/close");
            Until("MainScreen");
        }
    }
}

} // namespace
} // namespace Corvantis::Tessary
