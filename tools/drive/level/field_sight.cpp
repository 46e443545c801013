/*
 * Lists the active items on the field and looks for a point on the screen where a tap would reach
 * each one that takes taps. LookAtField hands the main camera to a Sight, which tries points
 * around the item, projects them to the screen and casts rays back into the physics world. A point
 * will do when a fingertip's worth of rays all strike that item and HitThroughHoles finds nothing
 * there. The answer is a snapshot: once a frame has run, items may have moved, so look again
 * before the next tap.
 */
#include "drive/level/field_sight.h"

#include "drive/ui_survey.h"
#include "engine/camera/camera.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "installers/game.h"
#include "models/game_field/game_field_model.h"
#include "models/items/special_items.h"

#include <algorithm>
#include <numbers>

namespace Corvantis::Tessary {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// In world units. An item is about five across.
constexpr float SearchRadius = 2.4f;
/// A sliver narrower than twice this is too small for a finger.
constexpr float FingerRadius = 0.35f;
// A fully covered item costs at least one ray for each of these, so this number sets the price of
// a look at a crowded field.
constexpr int SearchPoints = 24;

/// A sunflower pattern on the floor plane: even cover, from the middle outward.
Vec3 SearchOffset(int index) {
    // About 137.5 degrees. Turning by it each time keeps the points from lining up in spokes.
    const float goldenAngle = std::numbers::pi_v<float> * (3 - std::sqrt(5.0f));
    const float angle = goldenAngle * static_cast<float>(index);
    // The square root gives every point an equal share of the area. Index 0 is the centre, index 6
    // lies at half the radius, 1.2, and index 23 at about 2.35.
    return SearchRadius * std::sqrt(static_cast<float>(index) / SearchPoints) *
           Vec3(std::cos(angle), 0, std::sin(angle));
}

class Sight {
public:
    Sight(Engine::World& world, const Engine::Camera& camera)
        : _camera(camera), _physics(world.Get<Engine::Physics>()), _world(world) {}

    // Points are tried from the middle outward and the first that fits is taken, so an uncovered
    // item is tapped near its centre.
    std::optional<Vec2> FindTap(const Engine::Node& item) const {
        for (int index = 0; index < SearchPoints; ++index) {
            const Vec3 point = item.WorldPosition() + SearchOffset(index);
            if (FitsFinger(item, point) && !HitThroughHoles(_world, OnScreen(point)))
                return OnScreen(point);
        }
        return std::nullopt;
    }

private:
    Vec2 OnScreen(Vec3 point) const { return _camera.WorldToScreenPoint(point); }

    bool FitsFinger(const Engine::Node& item, Vec3 point) const {
        // The middle and four points around it. All five must hit, so a gap that shows only a
        // sliver of the item is passed over.
        constexpr Vec3 Fingertip[] = {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        return std::ranges::all_of(Fingertip, [&](Vec3 direction) {
            const auto hit = _physics.Raycast(_camera.ScreenPointToRay(OnScreen(point + FingerRadius * direction)));
            // The ray must strike this very node; another item in front makes the point fail.
            return hit && &hit->Body->GetNode() == &item;
        });
    }

    const Engine::Camera& _camera;
    Engine::Physics& _physics;
    Engine::World& _world;
};

} // namespace

std::vector<SeenItem> LookAtField(Game& game) {
    const Engine::Camera* camera = Engine::Camera::Main(game.GetWorld());
    // Without a main camera nothing can be seen, and the answer is an empty list, not an error.
    if (!camera)
        return {};

    const Sight sight(game.GetWorld(), *camera);
    const ISpecialItemsModel& specials = game.Get<ISpecialItemsModel>();
    std::vector<SeenItem> seen;
    for (const auto& item : game.Get<IGameFieldModel>().AllItemSources()) {
        if (!item->IsActive || !item->GameObject)
            continue;
        // An item that takes no taps is still listed, with its position but no point, so callers
        // must check Tap before using it.
        const bool takesTaps = item->IsLive() && item->IsCollectable;
        seen.push_back({item->Id, item->GameObject->WorldPosition(), specials.Contains(item->Id),
                        takesTaps ? sight.FindTap(*item->GameObject) : std::nullopt});
    }
    return seen;
}

} // namespace Corvantis::Tessary
