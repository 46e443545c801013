/*
 * Checks promises, the coroutines that await them and the triggers that resume them. A test
 * completes or drops a promise by hand, and callbacks and coroutines run inside that call, so the
 * recorded steps can be compared straight after it. The runtime keeps track of suspended
 * coroutines and logs failures that nobody took. Cancellation is neither success nor failure: it
 * unwinds a coroutine without running the rest of its body.
 */
#include "helmsa/promise_tool.h"
#include "helmsa/runtime.h"
#include "helmsa/trigger.h"

#include <gmock/gmock.h>

namespace Helmsa {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;
using Steps = std::vector<std::string>;

class Promises : public testing::Test {
protected:
    Promises() {
        runtime.Logged().Add({}, [this](LogLevel, const std::string& text) { logged.push_back(text); });
    }

    // The guard notes "left" however the coroutine ends, but the step itself only after a
    // successful wait. "left x" without "x" therefore means that the wait did not succeed.
    Promise<> Note(Promise<> after, std::string step, Scope scope = {}) {
        const ScopeExit guard([&] { steps.push_back("left " + step); });
        co_await after;
        steps.push_back(step);
    }

    Steps steps, logged;
    // Declared last and so destroyed first, while the lists that coroutines and the log handler
    // write to still exist.
    Runtime runtime;
};

TEST_F(Promises, SuccessRunsOutcomeCallbacksThenFinallyAndAwaitersInOrder) {
    const ControllablePromise<> promise;
    promise.Finally([&] { steps.push_back("finally"); });
    Note(promise, "body").Finally([&] { steps.push_back("settled"); });
    // Added last but run first, since outcome callbacks come before Finally and awaiters. While
    // they run the promise does not count as completed, yet it can no longer be failed, and a
    // callback added here still joins the same round.
    promise.OnSuccess([&] {
        EXPECT_FALSE(promise.IsCompleted());
        EXPECT_THAT([&] { promise.Fail("late"); }, ThrowsMessage<std::logic_error>("Promise is already completed!"));
        promise.OnSuccess([&] { steps.push_back("nested"); });
    });
    promise.Success();
    EXPECT_THAT(steps, ElementsAre("nested", "finally", "body", "left body", "settled"));
    EXPECT_TRUE(promise.IsSucceeded());
}

TEST_F(Promises, AThrowingCallbackStrandsNobody) {
    const ControllablePromise<int> promise;
    const auto converted = Convert(promise, [](int) -> int { throw std::runtime_error("bad"); });
    const auto waiter = Note(Wrap(promise), "body");
    // The converter's exception reaches whoever calls Success, but only after the converted
    // promise has failed and the other waiter has been resumed.
    EXPECT_THAT([&] { promise.Success(1); }, ThrowsMessage<std::runtime_error>("bad"));
    EXPECT_TRUE(converted.IsFailed());
    EXPECT_TRUE(waiter.IsSucceeded());
}

// All callers share one promise that is already complete, so callbacks added to it run at once.
TEST_F(Promises, TheSucceededPromiseIsOneForEveryCaller) {
    const Promise<> first = PromiseTool::GetSuccessful();
    EXPECT_EQ(PromiseTool::GetSuccessful(), first);
    first.OnSuccess({}, [&] { steps.push_back("success"); });
    first.Finally({}, [&] { steps.push_back("finally"); });
    EXPECT_THAT(steps, ElementsAre("success", "finally"));
}

TEST_F(Promises, AwaitAllFailsInOrderAndAwaitAnyNeverFails) {
    const ControllablePromise<> a;
    const auto b = PromiseTool::GetFailed("b broke");
    const auto all = PromiseTool::AwaitAll({a, b});
    // b has already failed, but the promises are awaited in order and a is still pending. AwaitAny
    // takes any completion, even a failure, as success, and with an empty list it stays pending.
    EXPECT_TRUE(all.IsPending());
    EXPECT_TRUE(PromiseTool::AwaitAny({a, b}).IsSucceeded());
    EXPECT_TRUE(PromiseTool::AwaitAny({}).IsPending());
    a.Success();
    all.OnFail([&](const std::exception_ptr& error) {
        // The exception itself says only "Promise failed"; ErrorText digs out the cause, "b
        // broke".
        EXPECT_THAT([&] { std::rethrow_exception(error); }, ThrowsMessage<PromiseFailed>("Promise failed"));
        steps.push_back(ErrorText(error));
    });
    EXPECT_THAT(steps, ElementsAre("b broke"));
}

TEST_F(Promises, OnlyAFailureThatNobodyTakesIsLogged) {
    Note(PromiseTool::GetFailed("dropped"), "a");
    Note(PromiseTool::GetFailed("handled"), "b").OnFail([](const auto&) {});
    // The temporary promise dies at the end of this line, which cancels the coroutine, and a
    // cancellation is not logged.
    Note(ControllablePromise<>(), "abandoned");
    EXPECT_THAT(logged, ElementsAre("dropped"));
}

TEST_F(Promises, AnEndedScopeOrAnAbandonedPromiseCancelsTheWholeChain) {
    const ControllablePromise<> slow;
    Lifetime level;
    const auto outer = Note(Note(slow, "inner", level), "outer");
    // Ending the scope cancels inner, and through it outer, so the later Success finds nobody to
    // resume.
    level.End();
    slow.Success();
    EXPECT_TRUE(outer.IsCancelled());

    // The optional lets the test drop the only promise object at a chosen moment.
    auto abandoned = std::make_optional<ControllablePromise<>>();
    Note(*abandoned, "orphan");
    abandoned.reset();
    EXPECT_THAT(steps, ElementsAre("left inner", "left outer", "left orphan"));
    EXPECT_EQ(runtime.CoroutineCount(), 0);
}

struct Worker : Owner, std::enable_shared_from_this<Worker> {
    Promise<> Work(Promise<> until) { co_await until; }
};

// The coroutine holds a strong reference to a worker owned by a shared_ptr, so the worker outlives
// the last outside pointer until Halt drops the coroutine. A worker on its own cannot be kept
// alive, so its coroutine is cancelled when the temporary dies.
TEST_F(Promises, AMemberCoroutineKeepsASharedObjectAndDiesWithAnyOther) {
    const ControllablePromise<> never;
    auto shared = std::make_shared<Worker>();
    const std::weak_ptr<Worker> watched = shared;
    shared->Work(never);
    shared.reset();
    EXPECT_FALSE(watched.expired());

    const Promise<> orphaned = Worker().Work(never);
    EXPECT_TRUE(orphaned.IsCancelled());

    runtime.Halt();
    EXPECT_TRUE(watched.expired());
}

Promise<> CountTurns(RegularTrigger<>* trigger, int* turns) {
    // The count goes up after a wait is over, so it equals the number of firings received.
    // Awaiting again during a firing must wait for the next one, or the loop would never leave the
    // first.
    for (;; ++*turns)
        co_await *trigger;
}

TEST_F(Promises, ATriggerGivesOneTurnPerFiringAndFiltersValues) {
    RegularTrigger<int> trigger;
    int turns = 0;
    CountTurns(&trigger, &turns);
    const auto big = trigger.WillBe([](int x) { return x > 2; });
    for (const int value : {1, 2, 3, 4})
        trigger.Trigger(value);
    EXPECT_EQ(turns, 4);
    // The wait ends with the first match, 3, and the later 4 does not replace it.
    EXPECT_EQ(big.TryGetResult(), 3);
}

// The refused wait must leave nothing behind that would throw on firing, so handlers added before
// and after it both hear the 5.
TEST_F(Promises, ATriggerRefusesAnEmptyPredicateAndKeepsFiringToTheRest) {
    RegularTrigger<int> trigger;
    std::vector<int> heard;
    trigger.TriggeredWith().Add({}, [&](int value) { heard.push_back(value); });
    EXPECT_THAT([&] { trigger.WillBe(nullptr); },
                testing::Throws<ArgumentNull>(testing::Property(&ArgumentNull::ParamName, "predicate")));
    const auto any = trigger.WillBe([](int) { return true; });
    trigger.TriggeredWith().Add({}, [&](int value) { heard.push_back(-value); });
    EXPECT_NO_THROW(trigger.Trigger(5));
    EXPECT_EQ(any.TryGetResult(), 5);
    EXPECT_THAT(heard, ElementsAre(5, -5));
}

} // namespace
} // namespace Helmsa
