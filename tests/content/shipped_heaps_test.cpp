// How the shipped levels' heaps lie once they have come to rest: over the whole field, inside it, and thicker as the
// levels go on, on a tall phone and on a squarer tablet, whose field is half as wide again. And how they read: every
// kind apart from the others, every goal apart from the floor that the player has chosen, and every goal as itself
// however it lands.
#include "core/assets/asset_paths.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/mesh.h"
#include "engine/assets/toy_colors.h"
#include "engine/camera/camera.h"
#include "engine/physics/physics.h"
#include "models/game/level_steps.h"
#include "models/items/items_model.h"
#include "models/levels/levels.h"
#include "support/level_test.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_map>

namespace Corvantis::Tessary {
namespace {

constexpr int LastLevel = 40;
constexpr int LevelsInRhythm = 10;
/// Enough for the heaps of these levels to land and fall asleep.
constexpr double SecondsToRest = 5;
/// In world units; a toy is about five across.
constexpr float SampleSpacing = 0.5f;
/// Below this the floor shows between the toys wherever one looks.
constexpr float LeastCover = 0.4f;
/// A third of the field may be thinner than the whole by this much and no more.
constexpr float LeastEvenness = 0.7f;
/// What one heap may lose against the heap of the same beat ten levels earlier: toys of another theme lie otherwise.
constexpr float Scatter = 0.08f;

struct Cover {
    /// The share of the floor that the camera sees hidden by items.
    float Whole = 0;
    /// The least share in any third of the field, across it or along it.
    float LeastThird = 0;
    /// Items that came to rest beyond a border or on nothing.
    int Astray = 0;
};

/// What the camera above the heap sees of a toy that rests one way up, unlit: how many samples show its main colour (a
/// swatch of that colour, gradient and all, or a colour near it), and how many each other colour.
struct View {
    int Samples = 0;
    int Own = 0;
    std::map<std::uint32_t, int> Others;
};

/// Along the axis that the toy rests on: on its base and upside down, or on its face and on its back.
struct LyingViews {
    View FromAbove;
    View FromBelow;
};

/// A toy comes to rest on its base or upside down, or on its face or its back where it is flat.
int RestingAxis(const Engine::Mesh& mesh) {
    constexpr float Flat = 1.5f;
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const Engine::MeshVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    const glm::vec3 extent = high - low;
    const int thinnest = extent.x < extent.z ? 0 : 2;
    return extent.y <= Flat * extent[thinnest] ? 1 : thinnest;
}

/// Seen along the axis, from its positive end or its negative one.
View Seen(const Engine::Mesh& mesh, const Engine::Pixels& palette, glm::ivec2 paletteSize, std::uint32_t mainColor,
          int axis, bool fromAbove) {
    constexpr int Side = 64;
    /// The palette holds a band for each of this many swatches, its gradient running from left to right.
    constexpr int Swatches = 16;
    const auto rgbAt = [&](glm::ivec2 texel) {
        const std::uint8_t* rgb = &palette[(texel.y * paletteSize.x + texel.x) * 4];
        return std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
    };
    const auto across = [axis](glm::vec3 point) { return glm::vec2(point[(axis + 1) % 3], point[(axis + 2) % 3]); };
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const Engine::MeshVertex& vertex : mesh.vertices) {
        low = glm::min(low, across(vertex.position));
        high = glm::max(high, across(vertex.position));
    }
    const float scale = Side / std::max(high.x - low.x, high.y - low.y);
    std::vector<float> nearest(Side * Side, std::numeric_limits<float>::max());
    std::vector<std::optional<glm::ivec2>> texels(Side * Side);
    for (std::size_t corner = 0; corner < mesh.indices.size(); corner += 3) {
        std::array<const Engine::MeshVertex*, 3> points{};
        std::array<glm::vec2, 3> at{};
        for (int i = 0; i < 3; ++i) {
            points[i] = &mesh.vertices[mesh.indices[corner + i]];
            at[i] = (across(points[i]->position) - low) * scale;
        }
        const float area = (at[1].x - at[0].x) * (at[2].y - at[0].y) - (at[2].x - at[0].x) * (at[1].y - at[0].y);
        if (std::abs(area) < 1e-6f)
            continue;
        const glm::ivec2 from = glm::max(glm::ivec2(glm::min(at[0], glm::min(at[1], at[2]))), 0);
        const glm::ivec2 to = glm::min(glm::ivec2(glm::max(at[0], glm::max(at[1], at[2]))), Side - 1);
        for (int y = from.y; y <= to.y; ++y) {
            for (int x = from.x; x <= to.x; ++x) {
                const glm::vec2 p = glm::vec2(x, y) + 0.5f;
                const auto edge = [&](int a, int b) {
                    return ((at[b].x - at[a].x) * (p.y - at[a].y) - (p.x - at[a].x) * (at[b].y - at[a].y)) / area;
                };
                const glm::vec3 shares(edge(1, 2), edge(2, 0), edge(0, 1));
                if (std::min({shares.x, shares.y, shares.z}) < 0)
                    continue;
                const float height = glm::dot(
                    shares, glm::vec3(points[0]->position[axis], points[1]->position[axis], points[2]->position[axis]));
                const float depth = fromAbove ? -height : height;
                const int sample = y * Side + x;
                if (depth >= nearest[sample])
                    continue;
                const glm::vec2 uv = shares.x * points[0]->uv + shares.y * points[1]->uv + shares.z * points[2]->uv;
                nearest[sample] = depth;
                texels[sample] = glm::clamp(glm::ivec2(uv * glm::vec2(paletteSize)), glm::ivec2(0), paletteSize - 1);
            }
        }
    }
    View seen;
    const int rowHeight = paletteSize.y / Swatches;
    for (const std::optional<glm::ivec2>& texel : texels) {
        if (!texel)
            continue;
        ++seen.Samples;
        const glm::ivec2 swatchStart(0, texel->y / rowHeight * rowHeight + rowHeight / 2);
        if (Engine::ColorContrast(rgbAt(swatchStart), mainColor) < Engine::LeastToyContrast / 4 ||
            Engine::ColorContrast(rgbAt(*texel), mainColor) < Engine::LeastToyContrast)
            ++seen.Own;
        else
            ++seen.Others[rgbAt(*texel)];
    }
    return seen;
}

class ShippedHeapsTest : public LevelTest {
protected:
    /// Each generated level's goal and other kinds, as the level screen would draw them, a few times over.
    template <typename Check>
    void ForEachContent(int lastLevel, const Check& check) {
        constexpr int Tries = 3;
        for (int number = 1; number <= lastLevel; ++number) {
            Await(Get<ILevelService>().SetCheatLevel(number));
            for (const Level& variant : Get<ILevelModel>().CurrentLevel().Value()->Variants) {
                for (int attempt = 0; attempt < Tries; ++attempt)
                    check(number, Get<IFieldBuilder>().ChooseContent(variant, number));
            }
        }
    }

    /// The share of a view that a player takes for the colour.
    float ShareOf(const View& view, std::uint32_t color) {
        int near = 0;
        for (const auto& [seen, count] : view.Others) {
            const auto [known, isNew] = _contrasts.try_emplace(std::uint64_t{seen} << 32 | color);
            if (isNew)
                known->second = Engine::ColorContrast(seen, color);
            near += known->second < Engine::LeastToyContrast ? count : 0;
        }
        return static_cast<float>(near) / static_cast<float>(std::max(view.Samples, 1));
    }

    const LyingViews& ViewsOf(const Item& item) {
        auto [known, isNew] = _views.try_emplace(item.Id);
        if (isNew) {
            const Engine::AssetStore& assets = GetWorld().Get<Engine::AssetStore>();
            const std::shared_ptr<const Engine::Mesh> mesh =
                assets.LoadItemPrefab(AssetPaths::ItemPrefabPath(item))->mesh;
            const Engine::SpritePtr palette = assets.LoadSprite(AssetPaths::ItemTexturePath(item, 0));
            const Engine::Pixels pixels = palette->picture->Decode();
            const glm::ivec2 size = palette->picture->Size();
            const int axis = RestingAxis(*mesh);
            known->second = {Seen(*mesh, pixels, size, item.Color, axis, true),
                             Seen(*mesh, pixels, size, item.Color, axis, false)};
        }
        return known->second;
    }

    Cover MeasureLevel(int number) {
        StandAt(number);
        Do("set LIVES_AMOUNT 5");
        BootIntoPlay();
        Run(SecondsToRest);
        Cover cover = MeasureCover();
        cover.Astray = CountAstray();
        Kill();
        return cover;
    }

private:
    std::map<std::string, LyingViews> _views;
    std::unordered_map<std::uint64_t, float> _contrasts;

    Cover MeasureCover() {
        const Engine::Camera& camera = *Engine::Camera::Main(GetWorld());
        Engine::Physics& physics = GetWorld().Get<Engine::Physics>();
        const BorderData borders = Field().Borders();
        const glm::vec2 low(borders.LeftBorder, borders.BottomBorder);
        const glm::vec2 span = glm::vec2(borders.RightBorder, borders.TopBorder) - low;

        // Left, middle and right, then bottom, middle and top.
        std::array<int, 6> covered{};
        std::array<int, 6> samples{};
        for (float x = SampleSpacing / 2; x < span.x; x += SampleSpacing) {
            for (float z = SampleSpacing / 2; z < span.y; z += SampleSpacing) {
                const glm::vec3 floor(low.x + x, 0, low.y + z);
                const bool isCovered =
                    physics.Raycast(camera.ScreenPointToRay(camera.WorldToScreenPoint(floor))).has_value();
                for (const int third : {static_cast<int>(3 * x / span.x), 3 + static_cast<int>(3 * z / span.y)}) {
                    ++samples[third];
                    covered[third] += isCovered ? 1 : 0;
                }
            }
        }
        Cover cover{.Whole = static_cast<float>(covered[0] + covered[1] + covered[2]) /
                             static_cast<float>(samples[0] + samples[1] + samples[2]),
                    .LeastThird = 1};
        for (std::size_t third = 0; third < covered.size(); ++third)
            cover.LeastThird = std::min(cover.LeastThird, static_cast<float>(covered[third]) / samples[third]);
        return cover;
    }

    int CountAstray() {
        constexpr float Slack = 1;
        constexpr float HighestRest = 25;
        const BorderData borders = Field().Borders();
        return static_cast<int>(std::ranges::count_if(Field().AllItemSources(), [&](const auto& item) {
            if (!item->IsActive || !item->GameObject)
                return false;
            const glm::vec3 at = item->GameObject->WorldPosition();
            return at.x < borders.LeftBorder - Slack || at.x > borders.RightBorder + Slack ||
                   at.z < borders.BottomBorder - Slack || at.z > borders.TopBorder + Slack || at.y < 0 ||
                   at.y > HighestRest;
        }));
    }
};

TEST_F(ShippedHeapsTest, EveryHeapCoversTheWholeFieldAndThickensAsTheLevelsGoOn) {
    for (const glm::vec2 screen : {glm::vec2(1080, 2340), glm::vec2(1536, 2048)}) {
        Options.ScreenSize = screen;
        std::vector<float> whole{0};
        for (int number = 1; number <= LastLevel; ++number) {
            const Cover cover = MeasureLevel(number);
            whole.push_back(cover.Whole);
            const std::string where = fmt::format("level {} on {}x{}: {:.2f} covered, {:.2f} in its thinnest third",
                                                  number, screen.x, screen.y, cover.Whole, cover.LeastThird);
            EXPECT_EQ(cover.Astray, 0) << where;
            EXPECT_GE(cover.Whole, LeastCover) << where;
            EXPECT_GE(cover.LeastThird, LeastEvenness * cover.Whole) << where;
            EXPECT_GE(cover.Whole, whole[std::max(1, number - LevelsInRhythm)] - Scatter) << where;
        }
        for (int first = 1; first + 2 * LevelsInRhythm <= LastLevel + 1; first += LevelsInRhythm) {
            const auto run = [&](int from) {
                return std::reduce(whole.begin() + from, whole.begin() + from + LevelsInRhythm) / LevelsInRhythm;
            };
            EXPECT_GE(run(first + LevelsInRhythm), run(first))
                << "levels " << first + LevelsInRhythm << " on " << screen.x << "x" << screen.y;
        }
    }
}

constexpr int LastReadLevel = 500;

TEST_F(ShippedHeapsTest, NoTwoKindsLookAlikeAndNoGoalIsLostOnAFloor) {
    StandAt(1);
    Ready();
    const Catalogue& catalogue = Get<IItemsModel>().Items();
    const Json backgrounds = Json::parse(GetWorld().Get<Engine::AssetStore>().LoadText("GameBackgroundsConfig"));
    std::vector<std::pair<std::string, std::uint32_t>> floors;
    for (const Json& background : backgrounds["GameBackgrounds"])
        floors.emplace_back(background["Id"], *Engine::ParseRgb(background["FieldColor"].get<std::string>()));

    ForEachContent(LastReadLevel, [&](int number, const LevelContent& content) {
        const std::vector<std::string> ids = content.OrdinaryIds();
        for (auto first = ids.begin(); first != ids.end(); ++first) {
            for (auto second = first + 1; second != ids.end(); ++second)
                EXPECT_FALSE(LookAlike(catalogue.Get(*first), catalogue.Get(*second)))
                    << "level " << number << ": " << *first << " and " << *second;
        }
        for (const ItemCount& goal : content.Goal) {
            for (const auto& [floor, color] : floors)
                EXPECT_GE(Engine::ColorContrast(catalogue.Get(goal.Id).Color, color), Engine::LeastFloorContrast)
                    << "level " << number << ": " << goal.Id << " on " << floor;
        }
    });
}

// A goal that lands either way up shows the colour that its card shows, and no other kind of its level's colour over
// twice as much: a bus that is a navy slab from below, or a candle whose yellow dish reads as a bus from above, costs
// the player taps.
TEST_F(ShippedHeapsTest, EveryGoalReadsAsItselfFromAboveAndFromBelow) {
    constexpr float LeastOwnShare = 0.25f;
    constexpr float Dominates = 2;
    StandAt(1);
    Ready();
    const Catalogue& catalogue = Get<IItemsModel>().Items();
    std::set<std::string> reported;
    ForEachContent(LastReadLevel, [&](int number, const LevelContent& content) {
        for (const ItemCount& goal : content.Goal) {
            const Item& item = catalogue.Get(goal.Id);
            for (const auto& [side, lying] :
                 {std::pair{"above", &LyingViews::FromAbove}, std::pair{"below", &LyingViews::FromBelow}}) {
                const View& view = ViewsOf(item).*lying;
                const float own = static_cast<float>(view.Own) / static_cast<float>(view.Samples);
                std::string problem;
                if (own < LeastOwnShare)
                    problem = fmt::format("shows {:.2f} of its own colour", own);
                for (const std::string& other : content.OrdinaryIds()) {
                    const float share = ShareOf(view, catalogue.Get(other).Color);
                    if (other != goal.Id && share >= Dominates * own)
                        problem = fmt::format("shows {:.2f} of the colour of {}, {:.2f} of its own", share, other, own);
                }
                if (!problem.empty() && reported.insert(goal.Id + side).second)
                    ADD_FAILURE() << "level " << number << ": " << goal.Id << " from " << side << " " << problem;
            }
        }
    });
}

} // namespace
} // namespace Corvantis::Tessary
