// The rules of Color Blast, its life from one event to the next, and the schedule that ships.
#include "support/color_blast_test.h"

#include "engine/assets/asset_store.h"
#include "engine/json/json.h"

#include <limits>
#include <set>

namespace Corvantis::Tessary {
namespace {

using enum ChunkOpening;

// The three pink cells are opened one by one, the first by its place and two at random. The third
// random try finds none although two hammers are left. Each opened cell raises the level by one,
// so the reward for level 3 is due.
TEST_F(ColorBlastTest, AHammerOpensOneCellOfItsColourAndAKillLosesNothing) {
    BootWith();
    EXPECT_EQ(SavedEntries().size(), 1);
    EXPECT_EQ(Running()->TotalLevels(), 6) << "the cells of every colour, numbered ones too";
    EXPECT_TRUE(Running()->GetSpecialItemsToCreate().empty()) << "not started yet";
    Running()->ToStart();
    EXPECT_EQ(Running()->GetSpecialItemsToCreate(),
              (std::vector<ItemCount>{{"ColoredHammer_Pink", 3}, {"ColoredHammer_Blue", 2}}));

    // Four hammers join the one given as a gift, which makes five; each opened cell costs one, and
    // a refused try costs nothing.
    Give(Pink, 4);
    EXPECT_EQ(Running()->TryOpenChunk({2, 0}), NotEnoughHammers);
    EXPECT_EQ(Running()->TryOpenChunk({2, 1}), Opened);
    EXPECT_EQ(Running()->TryOpenChunk({2, 1}), NothingToOpen);
    for (const ChunkOpening expected : {Opened, Opened, NothingToOpen})
        EXPECT_EQ(Running()->TryOpenRandomChunk(Pink), expected);
    EXPECT_EQ(Running()->TryTakeReward()->Level, 3);
    // A moment for the game to save before it is killed.
    Run(0.1);

    Kill();
    BootWith();
    EXPECT_EQ(Stored("PinkHammer"), 2) << "five less three, and no second gift";
    EXPECT_EQ(Running()->CurrentLevel().Value(), 3);
    EXPECT_TRUE(Running()->ChunkAt({2, 1}).IsOpen.Value());
    EXPECT_FALSE(Running()->CanTakeReward());
    // Two pink hammers are still there, but no closed pink cell can use them, so they don't count.
    EXPECT_EQ(Running()->GetHammersSuitableAmount(), 0) << "pink is done";
    EXPECT_EQ(Running()->GetSpecialItemsToCreate(), (std::vector<ItemCount>{{"ColoredHammer_Blue", 2}}));
}

// Red is in the picture, but no level gives its hammers, so the player never knew them.
TEST_F(ColorBlastTest, TheBadgeCountsOnlyKnownHammersAndAColourOutsideThePictureCountsAsDone) {
    Json event = Event();
    event["ColorBlastModel"]["Resources"].erase(2);
    // With this set, the gift of a first hammer is left out; otherwise the check below would find
    // a hammer to use.
    Do("set ColorBlastAddResource 1");
    BootWith({event});
    Running()->ToStart();
    EXPECT_FALSE(Running()->HasAnyResourcesForChunk());
    Give(Blue, 2);
    Run(0.1);
    EXPECT_EQ(Running()->GetAvailableToOpenChunkCount(), 2);
    EXPECT_TRUE(Running()->HasAnyResourcesForChunk());
    EXPECT_FALSE(Get<IColorBlastResourceModel>().HasItem(Red)) << "neither the badge nor the counts made it known";

    // No cell is green, so the try succeeds without a cell or a hammer: the level stays at 0 and
    // both blue hammers are kept.
    EXPECT_EQ(Running()->TryOpenRandomChunk(Green), Opened);
    EXPECT_EQ(Running()->CurrentLevel().Value(), 0);
    EXPECT_EQ(Stored("BlueHammer"), 2);
}

TEST_F(ColorBlastTest, TheBadgeStopsAtTheLargestCount) {
    BootWith();
    Running()->ToStart();
    // Each colour alone fills an int, so a plain sum would overflow. The count holds at the
    // maximum and isn't cut down to the number of cells.
    Give(Pink, std::numeric_limits<int>::max());
    Give(Blue, std::numeric_limits<int>::max());
    EXPECT_EQ(Running()->GetAvailableToOpenChunkCount(), std::numeric_limits<int>::max());
}

TEST_F(ColorBlastTest, AnEventEndsOnTimeAndTheNextBeginsEmptyHanded) {
    BootWith({Event(), NextEvent()});
    Running()->ToStart();
    Give(Blue, 2);

    Away(2 * Day + 1);
    Run(0.1);
    EXPECT_EQ(LastParam("colorblast_finished", "type"), "progress");
    // The two blue hammers and the gift.
    EXPECT_EQ(LastParam("colorblast_finished", "hammers_total"), "3");
    EXPECT_TRUE(SavedEntries().empty());

    Away(2 * Day);
    ASSERT_TRUE(RunUntil([this] { return Running() != nullptr; }));
    EXPECT_EQ(Running()->Id(), "second");
    EXPECT_EQ(Stored("PinkHammer"), 0);
    EXPECT_EQ(Stored("BlueHammer"), 0);
}

TEST_F(ColorBlastTest, EventsThatCannotBePlayedAreLeftOut) {
    const auto withGrid = [](const std::string& id, std::size_t rows, std::size_t columns) {
        Json event = Event(id);
        event["ColorBlastModel"]["Grid"] = Json(rows, Json(columns, "Pink"));
        return event;
    };
    // Each event but the last is flawed, and none of them keeps the last from being read and run.
    // A side of 21 cells is refused, while 20 by 20 is accepted.
    BootWith({Event("../x"), Event("empty", R"({"ColorBlastModel": {"Grid": [[]]}})"),
              Event("ragged", R"({"ColorBlastModel": {"Grid": [[0, 1], [0]]}})"),
              Event("tenth", R"({"ColorBlastModel": {"Grid": [[10]]}})"),
              Event("stingy", R"({"ColorBlastModel": {"Rewards": []}})"),
              Event("hollow", R"({"ColorBlastModel": null})"), withGrid("wide", 1, 21), withGrid("tall", 21, 1),
              withGrid("sound", 20, 20)});
    EXPECT_EQ(Running()->Id(), "sound");
    EXPECT_EQ(Running()->Grid().size(), 20);
    EXPECT_EQ(SavedEntries().size(), 1);
    ExpectLog(R"(Skipping the ColorBlast event "wide": its grid is too large to show.)");
    EXPECT_FALSE(std::filesystem::exists(Data().Path() / "x"));
}

TEST_F(ColorBlastTest, WithoutItsPictureThereIsNoEvent) {
    BootWith({Event("first", R"({"ColorBlastModel": {"PictureBucketPath": "ColorBlast/Pictures/gone.png"}})")});
    EXPECT_FALSE(Running());
    EXPECT_EQ(LastParam("colorblast_network_error", "event_id"), "first");
    EXPECT_FALSE(IsVisible("ColorBlastIndicator"));
}

TEST_F(ColorBlastTest, EveryShippedPictureCanBeFinished) {
    const auto& assets = Get<Engine::AssetStore>();
    const Json rota = Json::parse(*assets.ReadFile("host/ColorBlast/v1/Production/Configs/ColorBlastEvents.json.rota"));
    for (const Json& listed : rota["Events"]) {
        SCOPED_TRACE(listed["Id"].dump());
        Json merged = rota["Common"];
        // The event's own values win over the common ones: objects merge key by key, lists are
        // replaced whole and a null removes its key.
        merged.merge_patch(listed);
        const ColorBlastModel model = Engine::ReadJson<ColorBlastEventModel>(merged.dump()).Content;

        EXPECT_TRUE(assets.ReadFile("host/" + model.PictureBucketPath));
        std::multiset<ColorBlastColorType> cells;
        for (const auto& row : model.Grid)
            cells.insert(row.begin(), row.end());
        // The last reward falls due with the last cell, no sooner and not out of reach.
        EXPECT_EQ(model.Rewards.back().Level, cells.size());
        // Looks for a level that is not below the next one. Finding none means the levels rise
        // strictly; 3 followed by 3 would be caught.
        EXPECT_EQ(std::ranges::adjacent_find(model.Rewards, std::greater_equal{}, &ColorBlastRewardModel::Level),
                  model.Rewards.end());
        // Erasing by value removes all cells of that colour, so what is left has no hammers to
        // open it.
        for (const ColorBlastResourcesModel& resource : model.Resources)
            cells.erase(resource.Color);
        EXPECT_TRUE(cells.empty()) << "a colour gets no hammers";
    }
}

} // namespace
} // namespace Corvantis::Tessary
