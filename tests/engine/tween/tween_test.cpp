// Eases, the timeline, and how tweens end.
#include "engine/tween/tweener.h"
#include "engine/tween/tweens.h"
#include "helmsa/enum_names.h"
#include "support/world_test.h"

namespace Engine {
namespace {

// Absolute tolerance for positions that are reached by adding up many small frame times.
constexpr float Close = 1e-3f;

// The loop walks the enumerators by number, so a new kind must lie between Linear and InOutBounce
// to be covered.
TEST(Ease, EveryNameReadsBackAndRunsFromZeroToOneWithoutAJump) {
    for (int kind = Ease::Linear; kind <= Ease::InOutBounce; ++kind) {
        const Ease ease(static_cast<Ease::Kind>(kind));
        EXPECT_EQ(ease(0), 0);
        EXPECT_EQ(ease(1), 1);
        // A rise of 0.03 in a step of 0.001 allows a slope of 30, steep enough for springy eases
        // but not for a break between two pieces. The last sample can land just past 1.
        for (float time = 0; time < 1; time += 0.001f)
            ASSERT_NEAR(ease(time), ease(time + 0.001f), 0.03f) << kind << " at " << time;
    }
    // 0.5 cubed is 0.125; InOutQuad at 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875; the default ease
    // gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Ease::Parse("InCubic")(0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Ease::Parse("InOutQuad")(0.75f), 0.875f);
    EXPECT_FLOAT_EQ(Ease{}(0.5f), 0.75f);
}

TEST(Ease, ACurveMeetsItsKeysAndStaysBetweenThem) {
    // Keys are time:value pairs. The highest key is 1.1, so a smoothed curve that overshoots
    // between 0.1 and 0.9 fails the bound below.
    const Ease curve = Ease::Parse("0:0 0.1:1 0.9:1.1 1:0");
    EXPECT_FLOAT_EQ(curve(0.1f), 1);
    for (float time = 0; time < 1; time += 0.01f)
        ASSERT_LE(curve(time), 1.1f + Close);
    // An unknown name, two keys at time 0 and a key without a value must throw rather than fall
    // back to some default ease.
    for (const char* bad : {"", "Sideways", "0:0 0:1", "0:0 1"})
        EXPECT_THROW(Ease::Parse(bad), std::invalid_argument) << bad;
}

class TweenTest : public WorldTest {
protected:
    // Linear keeps position proportional to time: with 60 frames to the second, 30 frames of a
    // one-second slide from 0 to 100 give 50.
    Tween SlideTo(float x, float seconds) { return AnchorXTo(Box, x, seconds).SetEase(Ease::Linear); }
    Tween NewSequence() { return Sequence(TheWorld, Owner); }
    float X() const { return Box.AnchoredPosition().x; }

    Helmsa::Lifetime Owner;
    Node& Box = TheWorld.Root().AddChild("Box");
    std::string Calls;
};

// The slide back runs from 1.5 s to 2.5 s and the joined scale from 1.5 s to 2 s. Box stands at 0
// while the sequence is built, so a start read then would slide from 0 to 0; the 50 at 2 s shows
// that it is read when the step begins.
TEST_F(TweenTest, EachStepStartsFromWhatTheOneBeforeLeft) {
    const Tween sequence = NewSequence()
                               .Append(SlideTo(100, 1))
                               .AppendInterval(0.5f)
                               .Append(SlideTo(0, 1))
                               .Join(ScaleTo(Box, 3, 0.5f))
                               .AppendCallback([&] { Calls += "end "; })
                               .InsertCallback(0.25f, [&] { Calls += "early "; });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Step(90);
    EXPECT_NEAR(X(), 100, Close);
    EXPECT_NEAR(Box.LocalScale().x, 1, Close);
    Step(30);
    EXPECT_NEAR(X(), 50, Close);
    EXPECT_EQ(Box.LocalScale().x, 3);
    Step(30);
    // InsertCallback takes a time on the whole timeline, so the callback added last, at 0.25 s,
    // runs first.
    EXPECT_EQ(Calls, "early end ");
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(TheWorld.Get<Tweener>().ActiveCount(), 0);
}

// At 3.25 s one second of delay and one pass of two seconds are over, which leaves 0.25 s in the
// second pass: 25 from the start, or 200 - 25 = 175 when played backwards. A delay repeated for
// each pass would still be holding the box.
TEST_F(TweenTest, LoopsRestartOrPlayBackAfterOneDelay) {
    for (const auto [type, expected] : {std::pair{LoopType::Restart, 25.0f}, {LoopType::Yoyo, 175.0f}}) {
        Box.SetAnchoredPosition({0, 0});
        const Tween loop =
            NewSequence().Append(SlideTo(100, 1)).Append(SlideTo(200, 1)).SetDelay(1).SetLoops(Tween::Endless, type);
        Step(60 * 3 + 15);
        EXPECT_NEAR(X(), expected, 0.01f);
        loop.Restart();
        EXPECT_EQ(X(), 0);
        // An endless loop left alive would go on moving Box during the next pass.
        loop.Kill();
    }
}

TEST_F(TweenTest, ALongFrameLosesNoCallbackOfALoop) {
    NewSequence().AppendInterval(0.03f).AppendCallback([&] { Calls += "."; }).SetLoops(Tween::Endless);
    // One frame of 0.1 s spans the loop ends at 0.03, 0.06 and 0.09, and each of them must call
    // back.
    Time.Advance(0.1);
    TheWorld.Step();
    EXPECT_EQ(Calls, "...");
}

TEST_F(TweenTest, HoweverItEndsItsAwaiterGoesOn) {
    struct Ending {
        std::function<void(const Tween&)> End;
        float X;
        std::string Calls;
    };
    // Kill and the end of Owner leave the box where it was and skip OnComplete, while Complete
    // jumps to the end and calls it. Ending Owner comes last because each pass makes its sequence
    // with that same Owner.
    const Ending endings[] = {
        {[](const Tween& tween) { tween.Kill(); }, 50, ""},
        {[](const Tween& tween) { tween.Complete(); }, 100, "done"},
        {[&](const Tween&) { Owner.End(); }, 50, ""},
    };
    for (const Ending& ending : endings) {
        Calls.clear();
        const Tween tween = NewSequence().Append(SlideTo(100, 1).From(0.0f)).OnComplete([&] { Calls += "done"; });
        const Helmsa::Promise<> ended = tween.Ended();
        Step(30);
        ending.End(tween);
        Step(60);
        EXPECT_TRUE(ended.IsSucceeded());
        EXPECT_NEAR(X(), ending.X, Close);
        EXPECT_EQ(Calls, ending.Calls);
    }
    // A tween of zero length is applied and ended at the call, before any frame.
    EXPECT_TRUE(SlideTo(7, 0).Ended().IsSucceeded());
    EXPECT_EQ(X(), 7);
}

TEST_F(TweenTest, ASequenceOutlivesATargetButNotItsOwnKillOrAThrow) {
    Node& doomed = Box.AddChild();
    // Declared before its steps are added, because a callback captures it by reference to kill it
    // while it runs.
    Tween sequence = NewSequence();
    sequence.Append(ScaleTo(doomed, 2, 0.5f).OnComplete([&] { Calls += "dead "; }))
        .AppendCallback([&] { Calls += "alive "; })
        .AppendCallback([&] { sequence.Kill(); })
        .AppendCallback([&] { Calls += "killed "; });
    NewSequence().AppendCallback([] { throw std::runtime_error("oops"); }).Append(SlideTo(100, 1));
    // The target goes before the first frame: its tween never reports completion, yet its half
    // second passes and the next step still runs.
    doomed.DestroyNow();
    Step(60);
    EXPECT_EQ(Calls, "alive ");
    // The throw ends its own sequence before the slide, is logged once and does not escape from
    // Step.
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(std::exchange(Log, {}).size(), 1u);
}

TEST_F(TweenTest, ShapedMovesPassThroughTheRightPlaces) {
    struct Case {
        std::function<Tween()> Start;
        Vec3 Middle;
        Vec3 End;
    };
    // Each move is wrapped in a function because a tween plays as soon as it is made; made
    // together, they would all pull at Box at once. The last case joins an x move and a y move,
    // and neither may overwrite the other.
    const Case cases[] = {
        {[&] { return JumpTo(Box, {10, 0, 0}, 4, 1, 1); }, {5, 4, 0}, {10, 0, 0}},
        {[&] { return MoveAlong(Box, {{5, 0, 8}, {10, 0, 0}}, 1); }, {5, 0, 8}, {10, 0, 0}},
        {[&] { return PunchPosition(Box, {0, 3, 0}, 1, 2); }, {0, 3, 0}, {0, 0, 0}},
        {[&] { return NewSequence().Join(SlideTo(8, 1)).Join(MoveBy(Box, {0, 6, 0}, 1).SetEase(Ease::Linear)); },
         {4, 3, 0},
         {8, 6, 0}},
    };
    for (const Case& each : cases) {
        Box.SetWorldPosition({0, 0, 0});
        each.Start().SetEase(Ease::Linear);
        Step(30);
        EXPECT_LT(glm::distance(Box.WorldPosition(), each.Middle), Close);
        Step(30);
        EXPECT_LT(glm::distance(Box.WorldPosition(), each.End), Close);
    }
}

TEST_F(TweenTest, ARotationTakesTheShortWayUnlessAskedForEveryDegree) {
    // The short way to 270 is -90, so halfway is -45, read back as 315. The full turn is at 270 /
    // 2 = 135.
    for (const auto [turn, halfWay] : {std::pair{Turn::Shortest, 315.0f}, {Turn::Full, 135.0f}}) {
        Box.SetLocalRotation(NoRotation);
        const Tween tween = LocalRotateTo(Box, Vec3{0, 0, 270}, 1, turn).SetEase(Ease::Linear);
        Step(30);
        EXPECT_NEAR(Box.LocalEulerAngles().z, halfWay, 0.01f);
        tween.Kill();
    }
}

} // namespace

} // namespace Engine
