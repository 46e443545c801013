/*
 * Writes small content files, bakes them and checks the result: the first tests load the baked
 * sprites, texts and models through an asset store, the later ones expect refusals and match their
 * messages. Baked is used where the content is good, and TryBake where the list of errors is
 * itself the subject. The refusal tests put the mistake on the second line of its file, because
 * the reported position is part of what they check.
 */
#include "support/bake_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Bake {
namespace {

using Engine::AssetKind;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

using RecipesTest = BakeTest;

constexpr std::string_view Peg = R"(<item><part color="#ff0000"><sphere r=".2"/></part></item>)";

std::string Svg(std::string_view attributes, std::string_view body) {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" {}>{}</svg>)", attributes, body);
}

// Takes picture pixels, not sprite units, and they must lie inside the picture. Rows follow each
// other with four bytes a pixel: in a picture 40 wide, {30, 10} starts at byte (10 * 40 + 30) * 4
// = 1720.
glm::ivec4 PixelAt(const Engine::Sprite& sprite, glm::ivec2 at) {
    const Engine::Pixels pixels = sprite.picture->Decode();
    const std::uint8_t* pixel = &pixels[(at.y * sprite.picture->Size().x + at.x) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST_F(RecipesTest, DrawingsAreRampedReusedSlicedAndBakedUnderFurtherKeys) {
    // The tile uses $base alone, so the other shades can stay empty.
    Write("art/ramps.xml", R"(<ramps><ramp name="red" light="" base="#f00" lip="" edge=""/>
                                     <ramp name="blue" light="" base="#00f" lip="" edge=""/></ramps>)");
    // Both copies of the tile name their gradient alike, and each must keep its own.
    Write("art/ui/tile.svg", Svg(R"(width="4" height="4" data-ramps="red blue")",
                                 R"svg(<linearGradient id="g"><stop stop-color="$base"/></linearGradient>
                                       <rect width="4" height="4" fill="url(#g)"/>)svg"));
    Write("art/pair.svg", "<?keys Icons/Pair?>" + Svg(R"(width="20" height="10" data-scale="2" data-slice="1 2 3 4")",
                                                      R"(<image href="ui/tile_red" width="10" height="10"/>
                            <image href="ui/tile_blue" x="10" width="10" height="10" opacity=".5"/>)"));
    const Engine::AssetStore assets = Baked();

    // The ramped tile is listed once per ramp and not under its plain name, while the pair appears
    // under its own path and under the key it asks for. Capitals sort before small letters, which
    // puts Icons first.
    EXPECT_THAT(assets.Keys(AssetKind::Sprite), ElementsAre("Icons/Pair", "pair", "ui/tile_blue", "ui/tile_red"));
    const Engine::SpritePtr pair = assets.LoadSprite("Icons/Pair");
    EXPECT_EQ(pair->Size(), glm::vec2(20, 10));
    EXPECT_EQ(pair->border, (Engine::SliceBorder{1, 2, 3, 4}));
    EXPECT_EQ(PixelAt(*pair, {10, 10}), glm::ivec4(255, 0, 0, 255));
    // At scale 2 this pixel is x = 15 in the drawing, inside the blue copy. Half opacity over
    // nothing gives 128 in both blue and alpha, so the colour is stored multiplied by its alpha;
    // unmultiplied, blue would be 255.
    EXPECT_EQ(PixelAt(*pair, {30, 10}), glm::ivec4(0, 0, 128, 128));
}

TEST_F(RecipesTest, TextsAreCopiedOrMergedToTheirKeys) {
    Write("templates/store/Shop.xml", "\n\n<Shop/>");
    Write("config/global/a.json", R"({"lives": 5})");
    Write("config/global/b.json", R"({"coins": 9})");
    Write("localization/a.json", R"({"OK": {"EN": "OK", "RU": "Да"}})");
    Write("localization/b.json", R"({"OK": {"EN": "OK", "RU": "Да"}})");
    const Engine::AssetStore assets = Baked();

    // Markup keeps its leading blank lines, whereas the JSON below is parsed and written anew
    // without spaces.
    EXPECT_EQ(assets.LoadMarkup("Shop"), "\n\n<Shop/>");
    // The keys follow the order of the files, a.json before b.json, and are not sorted: coins
    // would otherwise come first.
    EXPECT_EQ(assets.LoadText("Config/GlobalConfig"), R"({"lives":5,"coins":9})");
    // Both files define OK with the same texts, and that merges into one entry instead of being an
    // error.
    EXPECT_EQ(assets.LoadText("Localization/RU"), R"({"localeData":[{"key":"OK","value":"Да"}]})");
}

TEST_F(RecipesTest, AModelFacesTheCameraIsSolidAndServesItsRecolouring) {
    // The size is the full width after scaling: a sphere of radius .4 becomes one of radius 0.6.
    // The paint colours the surface around positive z and must not bulge out of it, which the
    // check on every vertex's distance would catch.
    Write("items/Fruit/plum.xml", R"(<item size="1.2" triangles="300">
        <part color="#ff0000"><sphere r=".4"/><paint color="#ffffff"><sphere r=".2" at="0 0 .4"/></paint></part>
        <variant id="plum_blue" swap="#ff0000 #0000ff"/></item>)");
    const Engine::AssetStore assets = Baked();
    const Engine::Mesh mesh = *assets.LoadItemPrefab("Items/Fruit/Prefabs/plum")->mesh;
    const Engine::SpritePtr blue = assets.LoadSprite("Items/Fruit/Textures/plum_blue");

    EXPECT_LE(mesh.indices.size(), 300u * 3);
    for (const Engine::MeshVertex& vertex : mesh.vertices) {
        ASSERT_NEAR(glm::length(vertex.position), 0.6f, 0.02f);
        // On a sphere around the origin the normal runs along the position. 0.95 allows about 18
        // degrees between them, and a surface turned inside out would give a negative value.
        ASSERT_GT(glm::dot(vertex.normal, glm::normalize(vertex.position)), 0.95f);
    }
    // front is the vertex with the least z, though the white was painted at positive z: the bake
    // has to turn the model round for the next two checks to hold.
    const auto [front, back] = std::ranges::minmax(mesh.vertices, {}, [](auto& vertex) { return vertex.position.z; });
    EXPECT_EQ(PixelAt(*blue, front.uv * 256.0f), glm::ivec4(255));
    // The swap turns red into blue and leaves white alone, so the back shows the variant's colour.
    EXPECT_EQ(PixelAt(*blue, back.uv * 256.0f), glm::ivec4(0, 0, 255, 255));

    const Engine::SpritePtr icon = assets.LoadSprite("Items/Fruit/Previews/plum_blue");
    // Red tells the two apart: the white spot has plenty of it, the blue body around it hardly
    // any.
    EXPECT_GT(PixelAt(*icon, {128, 128}).r, 200) << "the white spot faces the viewer";
    EXPECT_LT(PixelAt(*icon, {128, 220}).r, 100);
    EXPECT_EQ(PixelAt(*icon, {0, 0}).a, 0);
}

TEST_F(RecipesTest, BadContentIsRefusedWithItsFileAndLine) {
    // Each text is broken on its second line, after one line break, to match the ":2: " expected
    // of all cases.
    const struct {
        std::string file;
        std::string text;
        std::string problem;
    } cases[] = {
        {"templates/A.xml", "<A>\n<B></A>", "mismatch"},
        {"config/A.json", "{\n\"a\": ,\n}", "syntax error"},
        {"localization/a.json", "{\n\"HI\": {\"EN\": \"Hi\"}}", "\"HI\" has no RU text"},
        {"art/a.svg", Svg(R"(width="4" height="4")", "\n<image href=\"b\"/>"), "no drawing \"b\""},
        {"art/a.svg", Svg(R"(width="4" height="4")", "\n<image href=\"a\"/>"), "contains itself"},
        {"items/A/a.xml", "<item><part color=\"#ffffff\">\n<cube/></part></item>", "<cube> is no shape"},
        {"items/A/a.xml", "<item><part color=\"#ffffff\">\n<sphere radius=\"1\"/></part></item>", "no attribute"},
        {"sounds/a.xml", "<sounds><sound name=\"A\">\n<tone hz=\"4o0\" length=\"1\"/></sound></sounds>",
         "not a number"},
    };
    for (const auto& [file, text, problem] : cases) {
        // Left in place, the file of the case before could add errors of its own, and ElementsAre
        // accepts exactly one.
        std::filesystem::remove_all(Content());
        Write(file, text);
        EXPECT_THAT(TryBake().errors, ElementsAre(AllOf(HasSubstr(file + ":2: "), HasSubstr(problem))));
    }
}

TEST_F(RecipesTest, ALevelThatCannotBeWonIsRefused) {
    for (const char* file : {"items/Pegs/a.xml", "items/Pegs/b.xml", "items/Special/bolt.xml"})
        Write(file, Peg);
    const auto bake = [&](std::string_view level) {
        Write("levels/set.xml", fmt::format(R"(<levels last="0" seed="1" easyFieldShare="1" easyTime="1">
            <level {}/><stage level="1"/><stage level="2"/><beat/></levels>)",
                                            level));
        return TryBake().errors;
    };

    // The ordinary kinds here are a and b; c does not exist, and bolt lies in the Special folder.
    // In the last case a is the goal and b is the one peg left for "!pegs", so "?" finds nothing.
    const std::pair<const char*, const char*> cases[] = {
        {R"(time="60" goal="a 4")", "not whole triples"},
        {R"(time="60" goal="c 3")", "no ordinary item"},
        {R"(time="60" goal="bolt 3")", "no ordinary item"},
        {R"(time="60" field="a 3")", "1 to 5 goals"},
        {R"(time="60" goal="a 12")", "do not fit"},
        {R"(time="5" goal="a 9")", "too few"},
        {R"(time="60" goal="a 3" field="a 3")", "already taken"},
        {R"(time="60" goal="!pegs 3" field="a 3")", "already taken"},
        {R"(time="60" goal="a 3" field="!pegs 3, ? 3")", "already taken"},
    };
    for (const auto& [level, problem] : cases)
        EXPECT_THAT(bake(level), ElementsAre(AllOf(HasSubstr("set.xml:2: "), HasSubstr(problem)))) << level;
    // The same items with a level that works: a is the goal and "!pegs" can still take b. It shows
    // that the refusals above come from the levels and not from the setup.
    EXPECT_THAT(bake(R"(time="60" goal="a 3" field="!pegs 3")"), ElementsAre());
}

TEST_F(RecipesTest, ALevelWhoseKindsLookAlikeOrWhoseGoalsMatchAFloorIsRefused) {
    for (const char* file : {"items/Pegs/a.xml", "items/Pegs/b.xml"})
        Write(file, Peg);
    // The main colour is the first part's unless the item names another.
    Write("items/Dots/blue.xml", R"(<item color="#2030f0"><part color="#ffffff"><sphere r=".1"/></part>
        <part color="#2030f0"><sphere r=".2" at=".2 0 0"/></part><variant id="blue_pale" swap="#2030f0 #a0a8ff"/></item>)");
    // Nearly the white of blue's first part: were blue judged by that part and not by its color
    // attribute, the two would be close to each other in the last case below.
    Write("items/Dots/snow.xml", R"(<item><part color="#f8f8ff"><sphere r=".2"/></part></item>)");
    Write("items/Dots/green.xml", R"(<item><part color="#30b020"><sphere r=".2"/></part>
                                        <variant id="green_dark" swap="#30b020 #0c4010"/></item>)");
    Write("data/GameBackgroundsConfig.json", R"({"GameBackgrounds": [{"FieldColor": "#204020"}]})");
    const auto bake = [&](std::string_view level) {
        Write("levels/set.xml", fmt::format(R"(<levels last="0" seed="1" easyFieldShare="1" easyTime="1">
            <level {}/><stage level="1"/><stage level="2"/><beat/></levels>)",
                                            level));
        return TryBake().errors;
    };

    // A null problem means that the level must be accepted. There green_dark is in the field but
    // is no goal, so being lost on the floor does not matter; as a goal, one case earlier, it is
    // refused.
    const std::pair<const char*, const char*> cases[] = {
        {R"(goal="a 3, b 3")", "\"b\" and \"a\" look alike"},
        {R"(goal="blue 3" field="blue_pale 3")", "\"blue_pale\" and \"blue\" look alike"},
        {R"(goal="green 3" field="a 3, green_dark 3")", "\"green_dark\" and \"green\" look alike"},
        {R"(goal="green_dark 3")", "\"green_dark\" is lost on the floor #204020"},
        {R"(goal="blue 3, snow 3" field="green_dark 3")", nullptr},
    };
    for (const auto& [level, problem] : cases) {
        const auto errors = bake(fmt::format(R"(time="60" {})", level));
        if (problem)
            EXPECT_THAT(errors, ElementsAre(AllOf(HasSubstr("set.xml:2: "), HasSubstr(problem)))) << level;
        else
            EXPECT_THAT(errors, ElementsAre()) << level;
    }
}

} // namespace
} // namespace Bake
