/*
 * Checks a barrier that several participants pass one step at a time. Each asks through its own
 * token and gets a promise for the current step, which stays pending until the last of them has
 * arrived. That arrival settles it for everyone and opens the gathering for the next step.
 */
#include "core/ui/steps_synchronization.h"
#include "helmsa/runtime.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

using testing::ElementsAre;

TEST(StepsSynchronization, TheLastArrivalStartsTheStepForAllAndTheNextOneGathersAfresh) {
    Helmsa::Runtime runtime;
    std::vector<std::string> logged;
    runtime.Logged().Add({}, [&](Helmsa::LogLevel, const std::string& text) { logged.push_back(text); });
    const auto source = std::make_shared<StepsSynchronizationSource>(3);
    const auto first = source->GetToken(0), second = source->GetToken(1), third = source->GetToken(2);

    const auto early = first.AwaitStartStep(0);
    EXPECT_EQ(first.AwaitStartStep(0), early) << "an arrival counts once";
    // A request for step 1 while step 0 is gathering is logged, but still counts as the second
    // participant's arrival.
    const auto ahead = second.AwaitStartStep(1);
    EXPECT_EQ(ahead, early) << "a step asked too soon counts for the current one";
    EXPECT_TRUE(early.IsPending());
    // With three participants the valid indices are 0 to 2. The refused call must not count as the
    // missing arrival.
    EXPECT_THROW(source->AwaitStartStep(0, 3), std::out_of_range);
    EXPECT_TRUE(early.IsPending());

    // Whoever resumes first may ask for the next step at once, and joins its gathering.
    bool rejoined = false;
    // This runs inside the third participant's call, so the source must already have moved on to
    // step 1 before it settles step 0.
    early.OnSuccess([&] { rejoined = first.AwaitStartStep(1).IsPending(); });
    EXPECT_TRUE(third.AwaitStartStep(0).IsSucceeded());
    EXPECT_TRUE(rejoined);
    EXPECT_THAT(logged, ElementsAre("Step 1 does not correspond current step 0"));

    // A lone participant is always the last to arrive, so each step starts at once.
    const auto alone = std::make_shared<StepsSynchronizationSource>(1);
    EXPECT_TRUE(alone->AwaitStartStep(0, 0).IsSucceeded());
    EXPECT_TRUE(alone->AwaitStartStep(1, 0).IsSucceeded());
}

} // namespace
} // namespace Corvantis::Tessary
