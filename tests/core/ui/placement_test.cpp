// The stash's place in the field's world.
#include "core/camera/camera_service.h"
#include "core/ui/placement_service.h"
#include "engine/ui/canvas.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;
using PlacementTest = LevelTest;

TEST_F(PlacementTest, APoppedItemStartsOverItsSlot) {
    StandAt(QuietLevel);
    BootIntoPlay();
    const Handle<Camera> camera = Get<ICameraModel>().Camera().Value();
    const Rect bar = ScreenRect(*GetWorld().FindByTag("StashRect"));
    // The first and last slots are given as shares of the bar's width, at half its height.
    for (const auto [slot, across] : {std::pair{0, 0.0814f}, {6, 0.9138f}}) {
        // The world position is projected back to the screen, where it must fall on the slot and
        // lie 100 in front of the camera.
        const Vec3 point = camera->WorldToScreenPoint(Get<IPlacementService>().GetPositionForStashPoppedObj(slot));
        EXPECT_LT(glm::distance(point, Vec3{bar.PointAt({across, 0.5f}), 100}), 0.2f);
    }
}

} // namespace

} // namespace Corvantis::Tessary
