// Nodes, components and waiting.
#include "engine/scene/scene.h"
#include "support/world_test.h"

namespace Engine {
namespace {

using Calls = std::vector<std::string>;

// Writes each hook as "name hook" into a list that several probes share, so that the order between
// components can be checked as well as that within one.
class Probe final : public Component {
public:
    Probe(Calls& calls, std::string name) : _calls(calls), _name(std::move(name)) {}

    // The wait belongs to the component: destroyed in the meantime, it cancels the promise and
    // "late" is not noted.
    Helmsa::Promise<> NoteLater(double seconds) {
        co_await Delay(seconds);
        Note("late");
    }
    std::function<void()> OnEachFrame;

private:
    void Note(const std::string& hook) { _calls.push_back(_name + ' ' + hook); }
    void OnCreated() override { WantUpdate(); }
    void OnEnabled() override { Note("on"); }
    void OnStart() override { Note("start"); }
    void OnDisabled() override { Note("off"); }
    void OnDestroyed() override { Note("dead"); }
    void OnUpdate(float) override {
        if (OnEachFrame)
            OnEachFrame();
    }

    Calls& _calls;
    std::string _name;
};

class SceneTest : public WorldTest {
protected:
    // Probes note their end in Heard, which is destroyed before the base class and its world.
    // Clearing the world here makes those last notes while the list still exists.
    ~SceneTest() override { TheWorld.Clear(); }

    // Leaves the list empty, so that each check sees just the calls since the one before.
    Calls TakeCalls() { return std::exchange(Heard, {}); }

    Calls Heard;
};

TEST_F(SceneTest, HooksFollowTheTreeFromBirthToTheEndOfTheLastFrame) {
    Node& parent = Screen.AddChild();
    parent.Add<Probe>(Heard, "a");
    const Handle<Probe> child = parent.AddChild().Add<Probe>(Heard, "b");
    Step();
    EXPECT_EQ(TakeCalls(), (Calls{"a on", "b on", "a start", "b start"}));

    parent.SetActive(false);
    // The child is already off through its parent, so this notes nothing, but its own switch stays
    // off and the parent's return brings back "a" alone.
    child->SetActive(false);
    parent.SetActive(true);
    Step();
    EXPECT_EQ(TakeCalls(), (Calls{"a off", "b off", "a on"}));

    parent.Destroy();
    // Destroy waits for the end of the frame, so the handle still holds until the next step. As
    // "b" was off by then, it is noted as dead without another "off".
    EXPECT_TRUE(child);
    Step();
    EXPECT_FALSE(child);
    EXPECT_EQ(TakeCalls(), (Calls{"a off", "a dead", "b dead"}));
}

TEST_F(SceneTest, TheDestroyedAreInertAndThenFreed) {
    Handle<Probe> probe = Screen.AddChild().Add<Probe>(Heard, "a");
    const std::weak_ptr<Node> node = probe->GetNode().weak_from_this();
    const auto waiting = probe->NoteLater(0.5);
    probe->GetNode().DestroyNow();
    Step(2);
    TakeCalls();

    // Each of these calls reaches a destroyed component through its handle. None may revive it: no
    // "a on", no "late", and the child added to the dead node ends as "b dead" without having been
    // on.
    probe->SetActive(true);
    probe->GetNode().SetParent(Screen);
    probe->GetNode().AddChild().Add<Probe>(Heard, "b");
    probe->NoteLater(0);
    Step(60);
    EXPECT_TRUE(waiting.IsCancelled());
    EXPECT_EQ(TakeCalls(), Calls{"b dead"});
    EXPECT_EQ(TheWorld.GetScene().NodeCount(), 1);
    EXPECT_EQ(Runtime.CoroutineCount(), 0);
    // The handle was the last thing to keep the node's memory, so letting go of it must free the
    // node.
    probe = nullptr;
    EXPECT_TRUE(node.expired());
}

TEST_F(SceneTest, AHookThatThrowsOrDestroysDoesNotStopTheFrame) {
    int updates = 0;
    Screen.AddChild().Add<Probe>(Heard, "a").OnEachFrame = [] { throw std::runtime_error("broken"); };
    Probe& doomed = Screen.AddChild().Add<Probe>(Heard, "b");
    // The node goes in the middle of its own update, while the probe after it has still to be
    // called in the same frame.
    doomed.OnEachFrame = [&] { doomed.GetNode().DestroyNow(); };
    Screen.AddChild().Add<Probe>(Heard, "c").OnEachFrame = [&] { ++updates; };
    Step(2);
    EXPECT_EQ(updates, 2);
    // One entry for each of the two frames: a probe that threw is updated again in the next one.
    EXPECT_EQ(std::exchange(Log, {}).size(), 2u);
}

TEST_F(SceneTest, ReparentingCanKeepTheWorldPoseEvenUnderAFlatParent) {
    Node& parent = TheWorld.Root().AddChild();
    parent.SetLocalPosition({10, 20, 30});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 0});
    Node& node = TheWorld.Root().AddChild();
    node.SetLocalPosition({10, 24, 30});

    // The node lies (0, 4, 0) from the parent. Turned back by 90 degrees that is (4, 0, 0), and
    // halved (2, 0, 0); the angle becomes 0 - 90, read as 270. The parent's z scale of 0 cannot be
    // divided by, so the node keeps its own 1 there.
    node.SetParent(parent, Keep::World);
    EXPECT_LT(glm::distance(node.LocalPosition(), Vec3{2, 0, 0}), 1e-4f);
    EXPECT_LT(glm::distance(node.WorldPosition(), Vec3{10, 24, 30}), 1e-4f);
    EXPECT_NEAR(node.LocalEulerAngles().z, 270, 1e-3f);
    EXPECT_EQ(node.LocalScale(), Vec3(0.5f, 0.5f, 1));
    // The parent would become a child of its own child.
    EXPECT_THROW(parent.SetParent(node), std::logic_error);
}

TEST_F(SceneTest, GameTimeSkipsASuspensionAndRealTimeDoesNot) {
    Scheduler& scheduler = TheWorld.GetScheduler();
    int fixedSteps = 0;
    scheduler.FixedStep.Add({}, [&] { ++fixedSteps; });
    const auto game = scheduler.Delay({}, 1);
    const auto real = scheduler.DelayRealtime({}, 100);
    Step(59);
    EXPECT_TRUE(game.IsPending());
    Step();
    EXPECT_TRUE(game.IsSucceeded());
    // One second of game time is 60 frames but 50 fixed steps, so the two run at rates of their
    // own.
    EXPECT_EQ(fixedSteps, 50);

    const auto later = scheduler.Delay({}, 1);
    // The clock leaps by 100 seconds within one frame. That ends the real wait, while the game
    // wait of one second counts no more than a frame of it.
    Time.Advance(100);
    Step();
    EXPECT_TRUE(real.IsSucceeded());
    EXPECT_TRUE(later.IsPending());
}

TEST_F(SceneTest, AWaitBegunInAFrameEndsInALaterOneOrWithItsScope) {
    Scheduler& scheduler = TheWorld.GetScheduler();
    Helmsa::Promise<> second;
    // Even a delay of zero, begun while a frame runs, must last until the next one; otherwise a
    // loop of such waits could hold a single frame for ever.
    scheduler.NextFrame({}).OnSuccess([&] { second = scheduler.Delay({}, 0); });
    Step();
    EXPECT_TRUE(second.IsPending());
    Step();
    EXPECT_TRUE(second.IsSucceeded());

    Helmsa::Lifetime lifetime;
    // The condition throws if it is asked at all, so the step after the lifetime's end shows that
    // the wait was dropped and not just marked.
    const auto never = scheduler.WaitUntil(lifetime, []() -> bool { throw std::logic_error("asked too late"); });
    lifetime.End();
    EXPECT_TRUE(never.IsCancelled());
    Step();
}

} // namespace
} // namespace Engine
