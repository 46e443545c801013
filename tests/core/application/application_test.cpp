// Focus, reachability and the work queue.
#include "core/application/application_service.h"
#include "core/application/work_priority_queue.h"
#include "engine/scene/clock.h"
#include "engine/scene/world.h"
#include "support/game_test.h"

namespace Corvantis::Tessary {
namespace {

using ApplicationTest = GameTest;

// Covers how the application service reports focus and network changes, and the order in which the
// work queue runs its items. The focus test moves a virtual clock, so time away is exact and costs
// no real waiting. In the queue tests each item made by Add appends its letter to Done, which then
// spells out the order of execution.
TEST_F(ApplicationTest, ReportsTimeAwayAndNoticesALostNetwork) {
    auto& application = Get<IApplicationService>();
    std::vector<std::pair<bool, float>> changes;
    application.OnApplicationFocus.Add({},
                                       [&](bool hasFocus, float seconds) { changes.emplace_back(hasFocus, seconds); });
    Away(90);
    EXPECT_EQ(changes, (decltype(changes){{false, 0}, {true, 90}}));

    // What the device's clock shows counts, so a clock set ahead while away adds to the time away.
    auto& clock = static_cast<Engine::VirtualClock&>(GetWorld().GetClock());
    GetWorld().SetFocus(false);
    clock.Advance(30);
    clock.SetUtcNow(clock.UtcNow() + std::chrono::hours(1));
    GetWorld().SetFocus(true);
    // 30 seconds of advance and the hour added to the clock make 3630.
    EXPECT_EQ(changes.back(), std::pair(true, 3630.0f));

    Run(0.1);
    EXPECT_TRUE(application.HasInternetConnection().Value());
    Do("net off");
    // The loss is noticed with a delay, so the test lets just over ten seconds pass before it
    // looks.
    Run(10.1);
    EXPECT_FALSE(application.HasInternetConnection().Value());
}

TEST_F(ApplicationTest, NamesTheDeviceRegionInTheLog) {
    Boot();
    Run(0.1);
    ExpectLog("Device region: " + Get<IApplicationService>().LocaleCode());
}

class WorkQueueTest : public GameTest {
protected:
    void Add(char mark, int priority) {
        Queue.AddAction([this, mark] { Done += mark; }, priority);
    }

    IWorkPriorityQueue& Queue = Get<IWorkPriorityQueue>();
    std::string Done;
};

TEST_F(WorkQueueTest, RunsByPriorityOnceEveryBlockIsLifted) {
    Queue.Block("one");
    Queue.Block("other");
    Add('e', -1);
    Add('c', 2);
    Add('a', 12);
    Add('d', 2);
    // This item adds another while the queue is running. After 'a' at 12 it is next at 5, and its
    // 'b' at 20 then overtakes 'c' and 'd', which wait at 2. Those two share a priority and keep
    // the order in which they were added.
    Queue.AddAction([this] { Add('b', 20); }, 5);
    Queue.Unblock("one");
    EXPECT_EQ(Done, "");
    Queue.Unblock("other");
    EXPECT_EQ(Done, "abcde");
}

TEST_F(WorkQueueTest, WaitsForTheRunningItemHoweverItEnds) {
    const Helmsa::ControllablePromise<> failing, cancelled;
    // An item that returns a promise counts as running until the promise settles, so nothing
    // behind it may start.
    Queue.AddAction([&] { return failing; }, 0);
    Add('x', 9);
    // Clear drops the waiting 'x' but does not free the queue from the item already running.
    Queue.Clear();
    Queue.AddAction([&] { return cancelled; }, 0);
    Add('a', 0);

    failing.Fail("broken item");
    // The failure only lets the second promise item start; 'a' has to wait for that one too.
    EXPECT_EQ(Done, "");
    cancelled.Cancel();
    EXPECT_EQ(Done, "a");
    ExpectLog("An exception was thrown in work queue item.");
    ExpectLog("broken item");
}

} // namespace

} // namespace Corvantis::Tessary
