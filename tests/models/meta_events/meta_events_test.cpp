// Fetching, keeping and scheduling events, with WinX as the example.
#include "engine/storage/files.h"
#include "support/win_x_test.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

class MetaEventsTest : public WinXTest {
protected:
    // Looks for the file alone, not its content: ("now", "indicator") means
    // WinXEvents/now/WinXEvent/Pictures/Meadow/indicator.png.
    bool HasPicture(const std::string& eventId, const std::string& name) {
        return Data().Exists(fmt::format("WinXEvents/{}/WinXEvent/Pictures/Meadow/{}.png", eventId, name));
    }
};

TEST_F(MetaEventsTest, TheShippedHostHasAnEventForAnUnlockedPlayerYearsFromNow) {
    Options.Now += std::chrono::days(4000);
    StandAt(30);
    Boot();
    EXPECT_TRUE(RunUntil([this] { return Running() != nullptr; }));
}

TEST_F(MetaEventsTest, WhatWasFetchedRunsOfflineUntilTheVersionChanges) {
    const std::string schedule = Schedule({Event("now")});
    BootWith(schedule);
    EXPECT_EQ(Do("get WinXVersionKey")["value"], "v2");
    EXPECT_EQ(Data().Read("WinXEventsConfig.json"), schedule);
    for (const char* picture : {"background", "foreground", "indicator", "announcement"})
        EXPECT_TRUE(HasPicture("now", picture)) << picture;
    using enum std::filesystem::perms;
    // Masking with all leaves the nine access bits, and they must equal 0700: the owner may do
    // everything, the group and others nothing.
    for (const char* folder : {"WinXEvents", "WinXEvents/now", "WinXEvents/now/WinXEvent/Pictures"})
        EXPECT_EQ(std::filesystem::status(Data().Path() / folder).permissions() & all, owner_all) << folder;

    Restart();
    Do("net off");
    BootWith(schedule);
    EXPECT_EQ(RunningId(), "now");

    Restart();
    Do("net off");
    // A key other than "v2" marks the kept files as out of date. With the network off nothing can
    // replace them, so they go and no event runs.
    Do(R"(set WinXVersionKey "v1")");
    BootWith(schedule);
    EXPECT_EQ(Running(), nullptr);
    for (const char* name : {"WinXEventsConfig.json", "WinXCachedEvents.json", "WinXEvents/now"})
        EXPECT_FALSE(Data().Exists(name)) << name;
    // The player's entry for the event is saved apart from the cache, so emptying the cache must
    // leave it.
    EXPECT_EQ(SavedEntries().size(), 1);

    Do("net on");
    EXPECT_TRUE(RunUntil([this] { return Running() != nullptr; }));
}

// However large, a schedule is kept where it leaves the saves room; where it does not, the fetch fails, says why,
// and is tried again at the next chance.
TEST_F(MetaEventsTest, ALargeScheduleIsKeptWhereItLeavesTheSavesRoom) {
    std::string schedule = Schedule({Event("now")});
    // Spaces after the closing bracket are still valid JSON, so the schedule grows to 1,100,000
    // characters without changing its meaning.
    schedule.resize(1'100'000, ' ');
    Do("disk full");
    BootWith(schedule);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_FALSE(Data().Exists("WinXEventsConfig.json"));
    ExpectLog("There is no room to keep WinXEventsConfig.json");
    ExpectLog("Could not write");

    Do("disk ok");
    Do("net off");
    Run(11);
    Do("net on");
    EXPECT_TRUE(RunUntil([this] { return Running() != nullptr; }));
    EXPECT_EQ(RunningId(), "now");
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two texts of over a million
    // characters.
    EXPECT_TRUE(Data().Read("WinXEventsConfig.json") == schedule);

    Restart();
    Do("net off");
    BootWith(schedule);
    EXPECT_EQ(RunningId(), "now");
}

TEST_F(MetaEventsTest, TheBuiltInRefsAndUnlockLevelStandInForMissingOnes) {
    Do(R"(remote {"WinXEventStorageUrl": "Gone.json"})");
    // With 0 as the schedule's unlock level the built-in one decides: the pictures are fetched,
    // but this player has not reached that level.
    BootWith(Schedule({Event("now")}, 0));
    EXPECT_TRUE(HasPicture("now", "indicator"));
    EXPECT_EQ(Running(), nullptr);

    Restart();
    Do(R"(patch Config/WinXRefsDefault {"UnlockLevel": 1})");
    BootWith(Schedule({Event("now")}, 0));
    EXPECT_EQ(RunningId(), "now");
}

TEST_F(MetaEventsTest, EventsEndAndBeginWhileTheGameRuns) {
    // Times are hours from now, and the list runs backwards to show that its order does not
    // matter. "first" began at -2 and "overlapping" at -1, so the earlier start wins. Both end at
    // 1, nothing runs until 2, then "second" does.
    BootWith(
        Schedule({Event("last", 4, 9), Event("second", 2, 4), Event("overlapping", -1, 1), Event("first", -2, 1)}));
    EXPECT_EQ(RunningId(), "first");

    Away(Hour);
    Run(0.1);
    EXPECT_EQ(LastParam("balloon_finished", "event_id"), "first");
    EXPECT_FALSE(IsVisible("winX"));
    EXPECT_TRUE(SavedEntries().empty());

    Away(Hour);
    Run(0.1);
    EXPECT_EQ(RunningId(), "second");
    EXPECT_TRUE(IsVisible("winX"));

    // This reaches hour 5. "second" ended and "last" began at hour 4, so a single step has to
    // finish one and start the other.
    Away(3 * Hour);
    Run(0.1);
    EXPECT_EQ(RunningId(), "last");
    EXPECT_EQ(LastParam("balloon_finished", "event_id"), "second");
}

TEST_F(MetaEventsTest, ABadScheduleChangesNothing) {
    const std::string good = Schedule({Event("now")});
    BootWith(good);
    Json undated = Event("undated");
    undated["TimeTo"] = "soon";
    // Each entry has its own fault: ids that are empty or would leave the cache folder, an end
    // that is no date, a null entry, and an event whose CheckPoints are null.
    const std::string faulty = Schedule(
        {Event("../x"), Event(""), Event(".."), undated, nullptr, Event("flat", -1, 1, {{"CheckPoints", nullptr}})});

    for (const std::string& bad : {std::string("<html>"), std::string("{}"), faulty}) {
        Restart();
        BootWith(bad);
        EXPECT_EQ(RunningId(), "now") << bad;
        EXPECT_EQ(Data().Read("WinXEventsConfig.json"), good) << bad;
        EXPECT_TRUE(HasPicture("now", "indicator")) << bad;
    }
    EXPECT_FALSE(Data().Exists("x"));
    ExpectLog("Meta Event. Meta event config: Array of meta configs is null MetaEventsContainerModel<WinXEventModel>");
}

TEST_F(MetaEventsTest, PruningDropsUnlistedEventsAndNothingOutsideTheCache) {
    Data().Write("WinXEvents/old/picture", "x");
    Data().Write("precious/file", "x");
    // Both entries would do harm if FolderPath were followed: the first names the whole data
    // folder, the second a folder beside the cache. What may be removed is WinXEvents/old, found
    // by the id.
    const Json entries{{{"MetaEventId", "old"}, {"FolderPath", Data().Path()}},
                       {{"MetaEventId", "../precious"}, {"FolderPath", Data().Path() / "precious"}}};
    Data().Write("WinXCachedEvents.json", Json{{"MetaEventCachedModels", entries}}.dump());
    Data().Write("WinXEventsConfig.json", R"({"MetaEventModels": [{"Id": "old", "TimeFrom": "never"}]})");
    // The current version key keeps the cache from being emptied as a whole, so what disappears
    // below is the work of the pruning.
    Do(R"(set WinXVersionKey "v2")");
    BootWith(Schedule({Event("../x"), Event("now")}));

    EXPECT_EQ(RunningId(), "now");
    EXPECT_FALSE(Data().Exists("WinXEvents/old"));
    EXPECT_TRUE(Data().Exists("precious/file"));
    const Json kept{{"MetaEventId", "now"}, {"FolderPath", Data().Path() / "WinXEvents/now"}};
    EXPECT_EQ(Json::parse(*Data().Read("WinXCachedEvents.json"))["MetaEventCachedModels"], Json::array({kept}));
}

// However long the schedule, only the running event and the next one have pictures fetched and kept: one that was
// next at the last fetch and no longer is gives up its folder.
TEST_F(MetaEventsTest, OnlyTheRunningAndTheNextEventKeepPictures) {
    BootWith(Schedule({Event("now"), Event("later", 24, 25)}));
    EXPECT_TRUE(HasPicture("later", "background"));

    Restart();
    // "next" at hour 2 now comes before "later" at hour 24, so the folder fetched for "later"
    // above has to go.
    std::vector<Json> events{Event("now"), Event("later", 24, 25), Event("next", 2, 3)};
    for (int day = 2; day <= 30; ++day)
        events.push_back(Event(fmt::format("day{}", day), 24 * day, 24 * day + 1));
    BootWith(Schedule(events));
    EXPECT_EQ(RunningId(), "now");
    for (const char* picture : {"background", "foreground", "indicator", "announcement"})
        EXPECT_TRUE(HasPicture("now", picture) && HasPicture("next", picture)) << picture;
    EXPECT_FALSE(Data().Exists("WinXEvents/later") || Data().Exists("WinXEvents/day2"));
    const Json index = Json::parse(*Data().Read("WinXCachedEvents.json"))["MetaEventCachedModels"];
    EXPECT_EQ(index.size(), 2) << index;

    Away(24 * Hour);
    Run(0.1);
    EXPECT_EQ(RunningId(), "later");
    EXPECT_TRUE(HasPicture("later", "background"));
    // Two more hours make it 26, past the end of "later" at 25; the next to come is day2, at hour
    // 48.
    Restart(2 * Hour);
    BootWith(Schedule(events));
    EXPECT_FALSE(Data().Exists("WinXEvents/later")) << "fetched while the game ran, and pruned all the same";
    EXPECT_TRUE(HasPicture("day2", "background"));
}

// A data folder copied or unpacked from elsewhere, or one that another user can write, whose cache folder is a link
// out of it: neither the pruning by the index nor the emptying at a change of version reaches through it.
TEST_F(MetaEventsTest, ALinkedCacheFolderLeavesEverythingOutsideAsItWas) {
    const TempFolder outside;
    const std::filesystem::path photo = outside.Path() / "Photos/photo.jpg";
    const Json entries{{{"MetaEventId", "Photos"}, {"FolderPath", outside.Path() / "Photos"}}};
    // "v2" is the current version and leads to pruning by the index; "v1" leads to emptying the
    // cache.
    for (const char* version : {"v2", "v1"}) {
        std::filesystem::remove_all(outside.Path() / "Photos");
        Engine::ReplaceFile(photo, "the player's own");
        Data().Write("WinXCachedEvents.json", Json{{"MetaEventCachedModels", entries}}.dump());
        Data().Sync();
        std::filesystem::create_symlink(outside.Path(), Data().Path() / "WinXEvents");
        Do(fmt::format(R"(set WinXVersionKey "{}")", version));
        BootWith(Schedule({Event("now")}));

        EXPECT_EQ(Engine::ReadWholeFile(photo), "the player's own") << version;
        // The two entries are the Photos folder and the photo, so nothing was written through the
        // link either.
        EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(outside.Path()), {}), 2) << version;
        EXPECT_TRUE(std::filesystem::is_symlink(Data().Path() / "WinXEvents.bad")) << version;
        EXPECT_TRUE(HasPicture("now", "background")) << version;
        EXPECT_EQ(RunningId(), "now") << version;
        RestartAsANewPlayer();
    }
}

TEST_F(MetaEventsTest, AMissingPictureEndsTheFetchAndThereIsNoEvent) {
    BootWith(Schedule({Event("now", -1, 1, {{"ForegroundBucketPath", "gone.png"}})}));
    Away(1);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_TRUE(SavedEntries().empty());
    // The background arrives before the missing foreground stops the fetch, and the indicator
    // would have come after it.
    EXPECT_TRUE(HasPicture("now", "background"));
    EXPECT_FALSE(HasPicture("now", "indicator"));
}

} // namespace
} // namespace Corvantis::Tessary
