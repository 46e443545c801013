// The game clock's callbacks, and the measuring of time blocks.
#include "core/time/time_debugger.h"
#include "core/time/time_manager.h"
#include "support/game_test.h"

#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

struct Bell : Helmsa::Owner {
    void Ring() { ++Rings; }

    int Rings = 0;
};

class TimeManagerTest : public GameTest {
protected:
    // The offset is in ticks from Start, and each callback leaves its mark in Calls, so the string
    // shows both which ones ran and in what order.
    void At(Ticks offset, char mark) {
        Time.AddCallback(Start + offset, {}, [this, mark] { Calls += mark; });
    }

    // Time must stay declared before Start, because members are initialised in the order of
    // declaration and Start reads the clock through it.
    ITimeManager& Time = Get<ITimeManager>();
    const Ticks Start = Time.CurrentTimestampUtc().Value();
    std::string Calls;
};

TEST_F(TimeManagerTest, CallsInTimeOrderAndGoesOnPastOneThatThrows) {
    // Callbacks for the same tick run in the order they were added, so c comes before d even with
    // the failing one between them. Only a, whose time has passed, runs at once. The one due
    // exactly now waits for a frame, and e is a minute away.
    At(5, 'c');
    Time.AddCallback(Start + 5, {}, [] { throw std::runtime_error("broken callback"); });
    At(5, 'd');
    At(0, 'b');
    At(-1, 'a');
    At(TicksPerMinute, 'e');
    const Helmsa::Promise<> nextFrame = Time.Await(0);
    EXPECT_EQ(Calls, "a");
    EXPECT_TRUE(nextFrame.IsPending());

    Run(1);
    EXPECT_EQ(Calls, "abcd");
    EXPECT_TRUE(nextFrame.IsSucceeded());
    ExpectLog("broken callback");
}

TEST_F(TimeManagerTest, RemovalTakesOneRegistrationPerTime) {
    Bell bell;
    // Of three registrations at 1 and one at 2, the removal at 3 matches none and the removal at 1
    // takes one. The removal without a time takes one from each time, which leaves a single one at
    // 1.
    for (const Ticks offset : {1, 1, 1, 2})
        Time.AddCallback(Start + offset, &bell, &Bell::Ring);
    Time.RemoveCallback(Start + 3, &bell, &Bell::Ring);
    Time.RemoveCallback(Start + 1, &bell, &Bell::Ring);
    Time.RemoveCallback(&bell, &Bell::Ring);
    // The lifetime is a temporary that ends with this statement, before a frame can run, so this
    // callback adds no ring.
    Time.AddCallback(Start, Helmsa::Lifetime(), [&] { bell.Ring(); });
    Run(0.1);
    EXPECT_EQ(bell.Rings, 1);
}

// Missed weeks book each other on, and a window that keeps what is left of it books itself again.
TEST_F(TimeManagerTest, PassedCallbacksRunAtOnceOnlyWhileTheyMoveOnInTime) {
    Helmsa::Lifetime chains;
    // The times run from Start - 10 to Start - 7. Each is later than the one before but still in
    // the past, so the whole chain runs inside the first AddCallback.
    std::function<void(int)> week = [&](int number) {
        Calls += char('0' + number);
        if (number < 3)
            Time.AddCallback(Start - 10 + number + 1, chains, [&, number] { week(number + 1); });
    };
    Time.AddCallback(Start - 10, chains, [&] { week(0); });
    EXPECT_EQ(Calls, "0123");

    int runs = 0;
    // This one books the same past time again. It runs once at once and then once a frame, 1 + 3 =
    // 4, where running it at once each time would recurse without end.
    std::function<void()> again = [&] {
        ++runs;
        Time.AddCallback(Start - 1, chains, again);
    };
    Time.AddCallback(Start - 1, chains, again);
    EXPECT_EQ(runs, 1);
    Run(3 * Driver::FrameSeconds);
    EXPECT_EQ(runs, 4);
}

TEST_F(TimeManagerTest, FollowsTimeAwayButNotTheDeviceDate) {
    // The device's date jumps three days, yet the game's time moves on by only the 90 seconds
    // spent away.
    GetDriver().GetClock().SetUtcNow(Options.Now + std::chrono::days(3));
    Away(90);
    EXPECT_EQ(Time.NowUtc().ToString(), "2027-01-04T12:01:30");
    EXPECT_EQ(Time.CurrentTimestampUtc().Value(), Time.NowUtc().Timestamp);
}

TEST_F(TimeManagerTest, ABlockStartedTwiceIsMeasuredFromItsFirstStart) {
    auto& debugger = Get<ITimeDebugger>();
    std::vector<float> durations;
    debugger.Measured.Add({}, [&](const std::string&, float seconds) { durations.push_back(seconds); });
    {
        // The block is measured until this handle leaves the scope. The second start's handle is
        // dropped at once and must report nothing, so the only duration is 2 + 1 = 3 seconds.
        const auto first = debugger.StartMeasure("Block");
        Away(2);
        (void)debugger.StartMeasure("Block");
        Away(1);
    }
    EXPECT_EQ(durations, std::vector{3.0f});
    ExpectLog("Previous time measuring for block Block wasn't completed");
}

} // namespace

} // namespace Corvantis::Tessary
