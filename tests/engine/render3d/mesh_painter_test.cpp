// The heap is repainted only where it changes, which must never show.
#include "engine/render/draw_queue.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

using MeshPainter = LevelTest;

TEST_F(MeshPainter, APicturePatchedFrameByFrameIsTheOnePaintedAfresh) {
    constexpr glm::ivec2 Size{270, 540};
    Options.ScreenSize = Size;
    Play({{"apple", 12}}, {{"dice", 18}, {"duck", 18}, {"gift", 18}});
    const auto shoot = [this](glm::ivec2 size) {
        return GetDriver().GetScreenshots().Take(GetWorld().Get<Engine::DrawQueue>(), size);
    };

    const Engine::Pixels before = shoot(Size);
    for (const char* id : {"apple", "dice", "duck"}) {
        Take({id});
        for (int frame = 0; frame < 4; ++frame) {
            shoot(Size);
            Run(0.15);
        }
    }
    const Engine::Pixels patched = shoot(Size);
    EXPECT_LE(GetDriver().GetScreenshots().DrawCalls(), 60);
    shoot(Size / 2);
    const Engine::Pixels fresh = shoot(Size);

    // A mesh may be painted a fraction of a pixel from its place, which changes its edges a little: by a few dozen
    // pixels at most, as the heap happens to lie.
    const auto strongDifferences = [&patched](const Engine::Pixels& other) {
        int count = 0;
        for (std::size_t index = 0; index < patched.size(); ++index)
            count += std::abs(patched[index] - other[index]) > 110;
        return count;
    };
    EXPECT_GT(strongDifferences(before), 500);
    EXPECT_LT(strongDifferences(fresh), 50);
}

// A software rasteriser's work goes with the triangles, so a toy that is small on the screen is drawn from its coarser
// mesh; on a large screen every toy shows its full one.
TEST_F(MeshPainter, ToysDrawnSmallTakeTheirCoarserMeshes) {
    Play({{"apple", 12}}, {{"dice", 18}, {"duck", 18}, {"gift", 18}});
    const auto trianglesAt = [this](glm::ivec2 size) {
        GetDriver().GetScreenshots().Render(GetWorld().Get<Engine::DrawQueue>(), size);
        return GetDriver().GetScreenshots().Triangles();
    };
    trianglesAt({540, 1080}); // The first frame draws every kind of highlight once, unseen.
    const std::size_t large = trianglesAt({1080, 2160});
    const std::size_t small = trianglesAt({540, 1080});
    EXPECT_LT(small, large * 6 / 10);
}

} // namespace
} // namespace Corvantis::Tessary
