#include "core/camera/camera_service.h"
#include "models/game/game_model.h"
#include "models/game/game_service.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

struct Screen {
    Engine::Vec2 Size;
    float SidePadding;
    float BottomWithBanner;
};

class FieldBorders : public LevelTest, public testing::WithParamInterface<Screen> {
protected:
    Engine::Vec2 ViewportAt(float x, float z) {
        return Get<ICameraTransformPoints>().ConvertWorldToViewportPoint({x, 0, z});
    }
};

TEST_P(FieldBorders, FollowTheScreenAndTheBannerAndKeepTheHeapInside) {
    Options.ScreenSize = GetParam().Size;
    Play({{"apple", 30}});
    BorderData borders = Field().Borders();
    EXPECT_NEAR(ViewportAt(borders.LeftBorder, 0).x, GetParam().SidePadding, 1e-4);
    EXPECT_NEAR(ViewportAt(borders.RightBorder, 0).x, 1 - GetParam().SidePadding, 1e-4);
    EXPECT_NEAR(ViewportAt(0, borders.TopBorder).y, 0.79, 1e-4);
    EXPECT_NEAR(ViewportAt(0, borders.BottomBorder).y, 0.24, 1e-4);

    Get<IGameMutableModel>().SetBannerAvailable(true);
    borders = Field().Borders();
    EXPECT_NEAR(ViewportAt(0, borders.BottomBorder).y, GetParam().BottomWithBanner, 1e-4);
    Run(2);
    for (const auto& item : Field().AllItemSources())
        EXPECT_GT(item->GameObject->WorldPosition().z, borders.BottomBorder);
}

INSTANTIATE_TEST_SUITE_P(GameField, FieldBorders,
                         testing::Values(Screen{{1080, 2340}, 0.02f, 0.3f}, Screen{{1000, 1900}, 0.025f, 0.3f},
                                         Screen{{750, 1000}, 0.05f, 0.34f}));

using FieldCamera = LevelTest;

TEST_F(FieldCamera, ReplacesTheTemporaryOneForAsLongAsTheLevelLasts) {
    Play({{"apple", 3}});
    const auto camera = [this] { return Get<ICameraModel>().Camera().Value(); };
    const auto ofField = camera();
    Get<ICameraService>().CreateTemporalCameraIfNeeded();
    EXPECT_EQ(camera(), ofField);
    EXPECT_EQ(GetWorld().Root().GetAllInChildren<Engine::Camera>().size(), 1u);

    Await(Get<IGameService>().QuitGame());
    Run(1);
    EXPECT_FALSE(ofField);
    ASSERT_TRUE(camera());
    EXPECT_EQ(camera()->GetNode().Name(), "TemporaryCamera");
}

} // namespace
} // namespace Corvantis::Tessary
