// Heaps in a pit the size of a level's field.
#include "engine/physics/simulation.h"
#include "engine/scene/random.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float Step = 0.02f;
constexpr float HalfWidth = 19;
constexpr float HalfDepth = 22;
constexpr float Spacing = 6;

/// Balls, slabs and rods of about a toy's size.
ConvexHull LumpyHull(Random& random) {
    // These are the half-sizes of an ellipsoid. Both random ones near 0.5 give a ball, a small y a
    // slab, and both small a rod. Braces evaluate from left to right, so the same seed gives the
    // same shape.
    const Vec3 radii{0.5f, random.Range(0.2f, 0.5f), random.Range(0.25f, 0.5f)};
    std::vector<Vec3> points(60);
    for (Vec3& point : points)
        point = random.OnUnitSphere() * radii;
    return ConvexHull::Around(points);
}

// A pit with a floor and four walls, filled from a fixed seed, so two heaps of equal count start
// out identical.
class Heap {
public:
    /// Like a level's, some of its items start right on the walls.
    explicit Heap(int count, std::unique_ptr<ISimulation> pit = ISimulation::Create()) : Pit(std::move(pit)) {
        std::vector<ConvexHull> hulls(12);
        for (ConvexHull& hull : hulls)
            hull = LumpyHull(_random);
        Vec3 place{Spacing - HalfWidth, 3, Spacing - HalfDepth};
        for (int index = 0; index < count; ++index) {
            Bodies.push_back(Pit->AddBody(_random.Pick(hulls), {place, _random.Rotation(), 4.9f}, nullptr));
            // The grid does not restart at the same place: z runs from -16 to 20, the next step
            // gives 26, and 26 - 44 = -18 begins the next row. A later row starts at -20 and ends
            // at exactly 22, on the wall. The same happens with x.
            if ((place.z += Spacing) > HalfDepth)
                place += Vec3{Spacing, 0, -2 * HalfDepth};
            if (place.x > HalfWidth)
                place += Vec3{-2 * HalfWidth, Spacing, 0};
        }
    }

    /// Answers the seconds that it took, and checks that nothing has left the pit.
    float Settle(float bottom = -HalfDepth) {
        // Counts simulated time. A heap that never sleeps stops near 20 s, which fails the tests
        // that set a time limit.
        float seconds = 0;
        for (; !Pit->IsAsleep() && seconds < 20; seconds += Step)
            Pit->Step(Step);
        for (const Pose& pose : Poses()) {
            const Vec3 at = pose.Position;
            EXPECT_TRUE(std::abs(at.x) < HalfWidth && at.z > bottom && at.z < HalfDepth && at.y > 0 && at.y < 25)
                << at.x << ", " << at.y << ", " << at.z;
        }
        return seconds;
    }

    std::vector<Pose> Poses() const {
        std::vector<Pose> poses;
        for (const auto& body : Bodies)
            poses.push_back(body->GetPose());
        return poses;
    }

    // The pit must be declared first: the walls below are made from it during initialisation, and
    // members are destroyed in reverse order, so walls and bodies go before it.
    std::unique_ptr<ISimulation> Pit;
    // Public and apart from the other walls because tests move it.
    std::unique_ptr<IBarrier> BottomWall = Pit->AddBarrier({0, 0, 1}, {0, 0, -HalfDepth}, 0);
    std::vector<std::unique_ptr<IBody>> Bodies;

private:
    Random _random{7};
    // Each normal points into the pit. The seeded generator above is ready before the
    // constructor's body draws from it.
    std::array<std::unique_ptr<IBarrier>, 4> _barriers{
        Pit->AddBarrier({0, 1, 0}, {0, 0, 0}, 0.8f), Pit->AddBarrier({0, 0, -1}, {0, 0, HalfDepth}, 0),
        Pit->AddBarrier({1, 0, 0}, {-HalfWidth, 0, 0}, 0), Pit->AddBarrier({-1, 0, 0}, {HalfWidth, 0, 0}, 0)};
};

TEST(Simulation, ABigHeapLandsSleepsAndLiesTheSameEveryTime) {
    Heap heap(250);
    EXPECT_LT(heap.Settle(), 4.5f);

    const std::vector<Pose> poses = heap.Poses();
    // Stepping a sleeping heap must not move anything, not even by a rounding error, as the poses
    // are compared exactly.
    heap.Pit->Step(Step);
    EXPECT_EQ(heap.Poses(), poses);

    Heap again(250);
    again.Settle();
    EXPECT_EQ(again.Poses(), poses);
}

// As a level after a bigger one does: what the first heap grew must neither linger nor sway the second.
TEST(Simulation, AHeapInAnEmptiedPitLandsAsInANewOne) {
    Heap fresh(120);
    fresh.Settle();

    std::unique_ptr<ISimulation> emptied = [] {
        Heap earlier(250);
        earlier.Settle();
        // The pit is moved out before the local heap is destroyed, so it outlives that heap's
        // bodies and walls and arrives empty. The next heap adds its own walls.
        return std::move(earlier.Pit);
    }();
    Heap again(120, std::move(emptied));
    again.Settle();
    EXPECT_EQ(again.Poses(), fresh.Poses());
}

// A frame is drawn while the heap steps, so whatever touches the pit meanwhile has to wait for the step.
TEST(Simulation, AStepInTheBackgroundIsWaitedForByWhateverTouchesThePit) {
    Heap atOnce(150);
    Heap behind(150);
    for (int step = 0; step < 60; ++step) {
        atOnce.Pit->Step(Step);
        // The step may still be running when the next line reads the poses. Reading must wait for
        // it, or the comparison could see a half-finished state.
        ASSERT_TRUE(behind.Pit->BeginStep(Step));
        ASSERT_EQ(behind.Poses(), atOnce.Poses()) << "after step " << step;
    }

    ASSERT_TRUE(behind.Pit->BeginStep(Step));
    // Half of the bodies are destroyed during one step and a wall moves during the next; both
    // changes must wait for the step to finish.
    behind.Bodies.resize(75);
    ASSERT_TRUE(behind.Pit->BeginStep(Step));
    behind.BottomWall->MoveTo({0, 0, 4 - HalfDepth});
    behind.Settle(4 - HalfDepth);
    EXPECT_FALSE(behind.Pit->BeginStep(Step)) << "a sleeping heap has nothing to step";
}

TEST(Simulation, BodiesPutBehindAWallComeBackGently) {
    Heap heap(250);
    heap.Settle();

    // Seven bodies are placed from x -16.5 to 16.5 at z -30, which is 8 behind the bottom wall at
    // -22. Settle checks that they return, and the loop after it that they stay in the near half.
    for (int slot = 0; slot < 7; ++slot)
        heap.Bodies[slot]->Teleport({{5.5f * float(slot - 3), 10, -HalfDepth - 8}, NoRotation, 4.9f});
    heap.Settle();
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_LT(heap.Bodies[slot]->GetPose().Position.z, 0) << "shot across the field";

    // The wall moves in to z -14, so the lower bound passed to Settle moves with it.
    heap.BottomWall->MoveTo({0, 0, 8 - HalfDepth});
    EXPECT_LT(heap.Settle(8 - HalfDepth), 6);
}

TEST(Simulation, AHeapThatFellThroughItselfSortsItselfOut) {
    Heap heap(250);
    heap.Pit->SetBodiesCollide(false);
    heap.Settle();
    // Without collisions all 250 bodies sink to the floor and overlap there, which is the worst
    // start for separating them.
    for (const Pose& pose : heap.Poses())
        ASSERT_LT(pose.Position.y, 3);

    heap.Pit->SetBodiesCollide(true);
    EXPECT_LT(heap.Settle(), 8);
}

TEST(Simulation, ABodyFallsWhenItsSupportShrinksOrGoes) {
    Heap heap(0);
    std::vector<Vec3> corners;
    // The three bits of the number pick the corner of a unit cube: 5 is binary 101, giving (1, 0,
    // 1) - 0.5 = (0.5, -0.5, 0.5).
    for (int corner = 0; corner < 8; ++corner)
        corners.push_back(Vec3{corner & 1, corner >> 1 & 1, corner >> 2} - 0.5f);
    // At scale 4 the cubes span heights 0 to 4 and 4 to 8, so they start exactly stacked and a ray
    // from above hits at 8.
    for (float height : {2.0f, 6.0f})
        heap.Bodies.push_back(heap.Pit->AddBody(ConvexHull::Around(corners), {{0, height, 0}, NoRotation, 4}, nullptr));
    heap.Settle();
    EXPECT_NEAR(heap.Pit->Raycast({{0, 100, 0}, {0, -1, 0}})->Point.y, 8, 0.3f);
    // The cubes end at x 2, so a sphere of radius 2.3 coming down at x 4 touches both, while a
    // thin ray there misses them.
    EXPECT_EQ(heap.Pit->SphereCast({{4, 100, 0}, {0, -1, 0}}, 2.3f, 50).size(), 2u);
    EXPECT_FALSE(heap.Pit->Raycast({{4, 100, 0}, {0, -1, 0}})) << "the floor is no hit";

    // A scale of 0 takes the support away while the body still exists. The upper cube has to wake
    // and drop from 6 to about 2.
    heap.Bodies[0]->Teleport({{0, 2, 0}, NoRotation, 0});
    heap.Settle();
    EXPECT_LT(heap.Bodies[1]->GetPose().Position.y, 3);

    // Erasing shifts the vector, so index 0 now means the former upper cube, which rests with its
    // centre half its size, 2, above the floor.
    heap.Bodies.erase(heap.Bodies.begin());
    heap.Settle();
    EXPECT_NEAR(heap.Bodies[0]->GetPose().Position.y, 2, 0.2f);
}

} // namespace
} // namespace Engine
