// Every timing, distance and curve of the items' motions and of the stash that receives them. Times are in seconds and
// distances in world units, where z is up the screen and y towards the player; a slot is about 5 wide.
#pragma once

#include "engine/math/vector.h"
#include "engine/tween/ease.h"

#include <array>

namespace Corvantis::Tessary {

/// A tapped item jumps clear of the heap and then falls into its slot.
struct MoveToStashAnimationData {
    float JumpTime = 0.11f;
    float YJumpAmount = 24;
    float ZJumpAmount = 2.6f;
    /// The share of the sideways way that the jump covers.
    float JumpXProgress = 0.12f;
    Engine::Ease JumpYCurve = Engine::Ease::OutCubic;
    Engine::Ease JumpZCurve = Engine::Ease::OutQuad;

    float Time = 0.25f;
    Engine::Ease MovingCurve = Engine::Ease::Curve({{0, 0}, {0.3f, 0.14f}, {0.7f, 0.68f}, {1, 1}});
    Engine::Ease XMovingCurve = Engine::Ease::OutSine;
    Engine::Ease ScaleCurve = Engine::Ease::InQuad;
    Engine::Vec3 StashPositionOffset{0};
};

/// The dip of an item that has landed, and of the slot under it.
struct BouncingAnimation {
    Engine::Vec3 Punch3D{0, 0, -0.55f};
    /// In design units.
    Engine::Vec3 PunchUI{0, -12, 0};
    float Time = 0.2f;
    int Vibrato = 10;
    float Elastity = 0.4f;
};

/// One hop to the next slot.
struct ChangeStashAnimation {
    float JumpPower = 1.7f;
    /// A hop straight at the camera would not show, so it also leans up the screen.
    Engine::Vec3 JumpDirection{0, 2, 1};
    int JumpNum = 1;
    float Duration = 0.15f;
    Engine::Ease Curve = Engine::Ease::Linear;
};

/// A triple lifts, meets in the middle and bursts.
struct ReleasedAnimation {
    float StartDuration = 0.3f;
    float YAmount = 12;
    float ZAmount = 3.4f;
    /// How far through `StartDuration` the burst comes.
    float ParticleDelayPercentage = 0.64f;
    float DelayForMiddle = 0.03f;
    float DelayForLeft = 0;
    float DelayForRight = 0;
    Engine::Ease XCurve = Engine::Ease::Curve({{0, 0}, {0.3f, -0.16f}, {0.74f, 1}});
    Engine::Ease YCurve = Engine::Ease::OutCubic;
    Engine::Ease ZCurve = Engine::Ease::Curve({{0, 0}, {0.35f, 0.9f}, {0.7f, 1}});
    Engine::Ease ScaleCurve = Engine::Ease::Curve({{0, 0}, {0.3f, -0.1f}, {0.66f, 0.1f}, {0.9f, 1}});
    Engine::Ease MiddleItemScaleCurve = Engine::Ease::Curve({{0, 0}, {0.45f, -0.12f}, {0.66f, -0.38f}, {1, 1}});
};

/// A special item swings out and spins to the clock or to its icon.
struct CollectSpecialAnimationData {
    float AnimationDuration = 0.7f;
    float ScaleMultiply = 0.45f;
    /// An item whose yaw lies between these two spins towards `DefaultMaxAngle`, any other towards `DefaultMinAngle`.
    float MinAngle = 90;
    float MaxAngle = 270;
    float DefaultMinAngle = 0;
    float DefaultMaxAngle = 180;
    // The two points on the way: a height, a drop down the screen, and a share of the sideways distance.
    float YCenterPosition = 34;
    float ZCenterPosition = 3.5f;
    float XCenterMultiply = 0.08f;
    float YIconPosition = 42;
    float ZIconPosition = -3;
    float XIconMultiply = 0.2f;
    float EnableVfxDelay = 0.05f;
    float RemoveVfxDelay = 0.6f;
    Engine::Ease MoveToIconCurve = Engine::Ease::Curve({{0, 0}, {0.3f, 0.24f}, {0.6f, 0.45f}, {1, 1}});
    Engine::Ease MoveToIconScaleCurve = Engine::Ease::Curve({{0, 0}, {0.35f, -0.55f}, {1, 1}});
};

/// The slots rise into place as a level starts.
struct ShowStashAnimation {
    float Duration = 0.3f;
    /// For each slot.
    std::array<float, 7> AdditionalDuration{0, 0.06f, 0.12f, 0.18f, 0.24f, 0.3f, 0.36f};
    Engine::Ease PositionCurve = Engine::Ease::OutBack;
    Engine::Ease ScaleCurve = Engine::Ease::OutBack;
};

struct ScalePunchAnimation {
    Engine::Vec3 PunchVector;
    float Duration;
    int Vibrato;
    float Elasticity;
};

namespace ItemAnimations {
inline const MoveToStashAnimationData MoveToStash;
inline const BouncingAnimation Bouncing;
inline const ChangeStashAnimation ChangeStash;
inline const ReleasedAnimation Released;
inline const CollectSpecialAnimationData CollectSpecial;
inline const ShowStashAnimation ShowStash;
inline const ScalePunchAnimation BounceTimer{{0.2f, 0.2f, 0}, 0.4f, 6, 0.5f};
inline const ScalePunchAnimation LoseItems{{0.25f, 0.25f, 0}, 0.3f, 7, 0.4f};
} // namespace ItemAnimations

} // namespace Corvantis::Tessary
