// How the shipped levels' heaps lie once they have come to rest: over the whole field, inside it, and thicker as the
// levels go on, on a tall phone and on a squarer tablet, whose field is half as wide again. And how they read: every
// kind apart from the others, and every goal apart from the floor that the player has chosen.
#include "engine/assets/asset_store.h"
#include "engine/assets/toy_colors.h"
#include "engine/camera/camera.h"
#include "engine/physics/physics.h"
#include "models/game/level_steps.h"
#include "models/items/items_model.h"
#include "models/levels/levels.h"
#include "support/level_test.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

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

class ShippedHeapsTest : public LevelTest {
protected:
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

TEST_F(ShippedHeapsTest, NoTwoKindsLookAlikeAndNoGoalIsLostOnAFloor) {
    constexpr int LastReadLevel = 500;
    constexpr int Tries = 3;
    StandAt(1);
    Ready();
    const Catalogue& catalogue = Get<IItemsModel>().Items();
    const Json backgrounds = Json::parse(GetWorld().Get<Engine::AssetStore>().LoadText("GameBackgroundsConfig"));
    std::vector<std::pair<std::string, std::uint32_t>> floors;
    for (const Json& background : backgrounds["GameBackgrounds"])
        floors.emplace_back(background["Id"], *Engine::ParseRgb(background["FieldColor"].get<std::string>()));

    for (int number = 1; number <= LastReadLevel; ++number) {
        Await(Get<ILevelService>().SetCheatLevel(number));
        for (const Level& variant : Get<ILevelModel>().CurrentLevel().Value()->Variants) {
            for (int attempt = 0; attempt < Tries; ++attempt) {
                const LevelContent content = Get<IFieldBuilder>().ChooseContent(variant, number);
                const std::vector<std::string> ids = content.OrdinaryIds();
                for (auto first = ids.begin(); first != ids.end(); ++first) {
                    for (auto second = first + 1; second != ids.end(); ++second)
                        EXPECT_FALSE(LookAlike(catalogue.Get(*first), catalogue.Get(*second)))
                            << "level " << number << ": " << *first << " and " << *second;
                }
                for (const ItemCount& goal : content.Goal) {
                    for (const auto& [floor, color] : floors)
                        EXPECT_GE(Engine::ColorContrast(catalogue.Get(goal.Id).Color, color),
                                  Engine::LeastFloorContrast)
                            << "level " << number << ": " << goal.Id << " on " << floor;
                }
            }
        }
    }
}

} // namespace
} // namespace Corvantis::Tessary
