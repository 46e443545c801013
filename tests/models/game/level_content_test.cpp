// From a catalogue and the lines of a level file to the items and their places.
#include "engine/scene/random.h"
#include "models/game/item_placement.h"
#include "models/game/level_content.h"

#include <gtest/gtest.h>

namespace Corvantis::Tessary {
namespace {

// Checks the chain that turns level data into placed items: a catalogue is parsed, patterns in a
// level's lists become catalogue ids, counts are scaled, and the result is listed as spawns and
// given positions. ResolvePatterns also adds its picks to the list of used ids, so later calls on
// that list see them. Draws depend on a seed, so the cases that draw repeat over eight seeds and
// assert what must hold for each.
const char* const Toys = R"({"itemsData": [
    {"id": "apple", "tags": ["fruit"]}, {"id": "pear", "tags": ["fruit"], "texture": "skin , leaf,"},
    {"id": "plum", "tags": ["fruit"]}, {"id": "car"}]})";

TEST(Catalogue, ReadsTexturesAndTagsAndRefusesADoubledId) {
    const Catalogue toys(Toys);
    EXPECT_EQ(toys.Get("apple").TextureIds, std::vector<std::string>{"apple"});
    // Names are trimmed, and the comma at the end yields a third, empty one. Without a texture
    // key, as for apple, the id itself is the single texture.
    EXPECT_EQ(toys.Get("pear").TextureIds, (std::vector<std::string>{"skin", "leaf", ""}));
    EXPECT_EQ(toys.WithTag("fruit").size(), 3u);
    EXPECT_THROW(toys.Get("ghost"), std::out_of_range);
    EXPECT_THROW(Catalogue(R"({"itemsData": [{"id": "a"}, {"id": "a"}]})"), std::runtime_error);
}

TEST(LevelContent, PatternsNeverPickAnIdThatTheLevelUses) {
    const Catalogue toys(Toys);
    for (int seed = 0; seed < 8; ++seed) {
        Engine::Random random(seed);
        std::vector<std::string> used{"apple"};
        // The literal pear is reserved although it comes after "!fruit", so only plum is left for
        // that pattern. The empty entry is dropped, and "?" is left with car.
        EXPECT_EQ(ResolvePatterns({{"!fruit", 3}, {"", 3}, {"pear", 6}, {"?", 9}}, used, toys, random),
                  (std::vector<ItemCount>{{"plum", 3}, {"pear", 6}, {"car", 9}}));
        // The call above put its picks into used, so the catalogue has no free id left to draw.
        EXPECT_THROW(ResolvePatterns({{"?", 3}}, used, toys, random), std::runtime_error);
    }
}

TEST(LevelContent, APatternTakesAKindOfAnotherOutlineAndColourWhileThereIsOne) {
    const Catalogue toys(R"({"itemsData": [
        {"id": "apple", "fbx": "apple", "color": "#d80f26", "tags": ["fruit"]},
        {"id": "apple_green", "fbx": "apple", "color": "#7cc41c", "tags": ["fruit"]},
        {"id": "cherries", "fbx": "cherries", "color": "#e01428", "tags": ["fruit"]},
        {"id": "lime", "fbx": "lime", "color": "#30b020", "tags": ["fruit"]},
        {"id": "banana", "fbx": "banana", "color": "#ffc414", "tags": ["fruit"]}]})");
    EXPECT_FALSE(LookAlike(toys.Get("apple"), toys.Get("banana")));
    EXPECT_TRUE(LookAlike(toys.Get("apple"), toys.Get("apple_green")));
    // Two close reds count as alike in spite of different outlines, while apple and apple_green
    // are alike by their shared outline in spite of their colours.
    EXPECT_TRUE(LookAlike(toys.Get("apple"), toys.Get("cherries")));
    EXPECT_TRUE(LookAlike(toys.Get("apple_green"), toys.Get("lime")));
    for (int seed = 0; seed < 8; ++seed) {
        Engine::Random random(seed);
        std::vector<std::string> used{"apple"};
        const auto drawn = ResolvePatterns({{"!fruit", 3}, {"!fruit", 3}, {"!fruit", 3}}, used, toys, random);
        // Either of the two may come first, but both must be drawn before the pattern settles for
        // apple_green or cherries.
        EXPECT_EQ(std::ranges::count(used, "lime") + std::ranges::count(used, "banana"), 2) << "seed " << seed;
        EXPECT_EQ(drawn.size(), 3u) << "the third takes what is left";
    }
}

TEST(LevelContent, FieldCountsScaleToTriplesWithHalvesGoingToEven) {
    // Rounding is done on triples: 6 x 1.25 = 7.5 is 2.5 triples, which goes to 2 and gives 6,
    // while 3 x 1.5 = 4.5 is 1.5 triples, which also goes to 2 and gives 6.
    const std::tuple<int, float, int> cases[] = {{6, 1.25f, 6}, {9, 1.5f, 12}, {3, 1.5f, 6},
                                                 {6, 1.4f, 9},  {3, 0.5f, 0},  {21, 1, 21}};
    for (const auto& [count, multiplier, scaled] : cases)
        EXPECT_EQ(ScaleFieldCount(count, multiplier), scaled) << count << " x " << multiplier;
}

TEST(LevelContent, AnIdInBothListsIsPreparedOnceAndSpawnedInFull) {
    const LevelContent content{{{"apple", 1}, {"car", 1}}, {{"apple", 1}, {"pear", 0}}, {{"gem", 1}, {"", 0}}};
    // A count of 0 still gets pear prepared, though it spawns nothing, and gem is left out because
    // it stands in the special list.
    EXPECT_EQ(content.OrdinaryIds(), (std::vector<std::string>{"apple", "car", "pear"}));
    EXPECT_EQ(ListSpawns(content),
              (std::vector<Spawn>{{"apple", false}, {"apple", false}, {"car", false}, {"gem", true}}));
}

TEST(ItemPlacement, TheWalkFillsColumnsThenLayersAndShiftsByWhatTheSpanLeaves) {
    const auto even = WalkPositions({-15, 15, 12, -12}, 21);
    EXPECT_EQ(even[19], glm::vec3(12, 3, 15));
    // Index 19 is still at height 3 and index 20 is at height 9, so twenty places fill a layer
    // within these bounds.
    EXPECT_EQ(even[20], glm::vec3(-6, 9, -9));
    EXPECT_EQ(WalkPositions({-14, 14, 10, -10}, 5)[4], glm::vec3(2, 3, -12));
}

TEST(ItemPlacement, TheFirstLevelIsAGridAndItsSurplusWalks) {
    const auto places = FirstLevelPositions({-16, 16, 12, -12}, 10);
    EXPECT_EQ(places[0], glm::vec3(-6, 3, 8));
    // Three places make a row, so index 5 is the third of the second row. Index 9 is the first one
    // beyond the nine of the grid.
    EXPECT_EQ(places[5], glm::vec3(6, 3, 0));
    EXPECT_EQ(places[9], glm::vec3(-6, 3, -10));
}

} // namespace
} // namespace Corvantis::Tessary
