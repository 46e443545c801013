/*
 * Checks where the field's walls lie on the screen and which camera shows the field. Borders are
 * read in world units and turned into shares of the screen, so one expected number fits screens of
 * any pixel size. Options.ScreenSize has to be set before Play, while SetScreen changes the size
 * under a running level. The camera is followed past the end of the level, to the one that takes
 * its place.
 */
#include "core/camera/camera_service.h"
#include "engine/ui/canvas.h"
#include "models/game/game_model.h"
#include "models/game/game_service.h"
#include "support/level_test.h"
#include "views/game_overlay/stash_view.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

struct Screen {
    Engine::Vec2 Size;
    // A share of the screen's width, the same on both sides: 0.02 puts the left wall at 0.02 and
    // the right one at 0.98.
    float SidePadding;
    float BottomWithBanner;
};

class FieldBorders : public LevelTest, public testing::WithParamInterface<Screen> {
protected:
    // The point lies on the floor, at height 0. The result runs from 0 to 1, with y growing
    // upwards.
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
    // The borders are held as a copy, so they must be read again after the banner has moved the
    // lower wall.
    borders = Field().Borders();
    EXPECT_NEAR(ViewportAt(0, borders.BottomBorder).y, GetParam().BottomWithBanner, 1e-4);
    Run(2);
    for (const auto& item : Field().AllItemSources())
        EXPECT_GT(item->GameObject->WorldPosition().z, borders.BottomBorder);
}

INSTANTIATE_TEST_SUITE_P(GameField, FieldBorders,
                         testing::Values(Screen{{1080, 2340}, 0.02f, 0.3f}, Screen{{1000, 1900}, 0.025f, 0.3f},
                                         Screen{{750, 1000}, 0.05f, 0.34f}));

// As a window resized during the level: at once the level is laid out again as one started at the new shape, with
// the walls where the floor's edges now show, the toys in the stash over their slots and the panels across the screen.
TEST_F(FieldBorders, AResizedScreenLaysTheRunningLevelOutAgain) {
    // A TEST_F has no parameter to read, so the numbers are written out. 1536x2048 has the shape
    // of 750x1000, hence its side padding of 0.05.
    Options.ScreenSize = {1080, 2340};
    Play({{"apple", 30}});
    Take({"apple", "apple"});
    Run(1);
    const Engine::Vec2 screen{1536, 2048};
    GetWorld().SetScreen(screen);
    Run(0.2);

    const BorderData borders = Field().Borders();
    EXPECT_NEAR(ViewportAt(borders.LeftBorder, 0).x, 0.05f, 1e-4);
    EXPECT_NEAR(ViewportAt(borders.RightBorder, 0).x, 0.95f, 1e-4);
    EXPECT_NEAR(ViewportAt(0, borders.TopBorder).y, 0.79, 1e-4);
    std::vector<Engine::Rect> slots;
    for (const StashView* slot : GetWorld().Root().GetAllInChildren<StashView>())
        slots.push_back(Engine::ScreenRect(slot->GetNode()));
    int stashed = 0;
    // A toy in the stash is no longer active but still has its object.
    for (const auto& item : Field().AllItemSources())
        if (!item->IsActive && item->GameObject) {
            ++stashed;
            const Engine::Vec2 point =
                Get<ICameraTransformPoints>().ConvertWorldToViewportPoint(item->GameObject->WorldPosition()) * screen;
            EXPECT_TRUE(std::ranges::any_of(slots, [&](const Engine::Rect& slot) { return slot.Contains(point); }))
                << point.x << " " << point.y;
        }
    // Guards the loop, which would pass if it found no toy in the stash.
    EXPECT_EQ(stashed, 2);
    for (const char* panel : {"GameOverlay/top", "GameOverlay/bottom"}) {
        const Engine::Rect rect = Engine::ScreenRect(*GetWorld().Root().Find(panel));
        EXPECT_NEAR(rect.Min.x, 0, 1) << panel;
        EXPECT_NEAR(rect.Max.x, screen.x, 1) << panel;
    }
}

using FieldCamera = LevelTest;

TEST_F(FieldCamera, ReplacesTheTemporaryOneForAsLongAsTheLevelLasts) {
    Play({{"apple", 3}});
    const auto camera = [this] { return Get<ICameraModel>().Camera().Value(); };
    const auto ofField = camera();
    // The level's camera is in place, so asking for a temporary one must neither replace it nor
    // add a second.
    Get<ICameraService>().CreateTemporalCameraIfNeeded();
    EXPECT_EQ(camera(), ofField);
    EXPECT_EQ(GetWorld().Root().GetAllInChildren<Engine::Camera>().size(), 1u);

    Await(Get<IGameService>().QuitGame());
    Run(1);
    // The handle kept from the level turns empty once its camera is gone.
    EXPECT_FALSE(ofField);
    ASSERT_TRUE(camera());
    EXPECT_EQ(camera()->GetNode().Name(), "TemporaryCamera");
}

} // namespace
} // namespace Corvantis::Tessary
