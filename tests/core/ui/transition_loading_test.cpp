// The leaf curtain.
#include "core/ui/transition_loading.h"
#include "engine/clips/clip.h"
#include "support/kit_test.h"

namespace Corvantis::Tessary {
namespace {

using Names = std::vector<std::string>;

class TransitionLoadingTest : public KitTest {
protected:
    ITransitionLoadingService& Curtain() { return Get<ITransitionLoadingService>(); }
    bool IsDrawn() { return GetWorld().Root().Find("LeafCurtain")->IsActive(); }
};

TEST_F(TransitionLoadingTest, QueuedCallsTakeEffectInOrder) {
    std::string order;
    Curtain().LoadingCompletionStarted.Add({}, [&] { order += "!"; });
    EXPECT_TRUE(Curtain().CompleteLoading().IsSucceeded());
    for (const char call : std::string("SsCSC")) {
        const Helmsa::Promise<> done = call == 'C' ? Curtain().CompleteLoading() : Curtain().StartLoading();
        done.OnSuccess([&order, call] { order += call; });
    }
    EXPECT_TRUE(IsDrawn());
    Run(2);
    EXPECT_EQ(order, "!Ss!CS!C");
    EXPECT_EQ(TakeSounds(), (Names{"GrassClose", "GrassOpen", "GrassClose", "GrassOpen"}));
    EXPECT_FALSE(IsDrawn());
}

TEST_F(TransitionLoadingTest, AFailedRunFailsOnlyItsOwnCall) {
    GetWorld().Get<Engine::ClipLibrary>().Add("curtain", "<Clips/>");
    EXPECT_THROW(Await(Curtain().StartLoading()), std::exception);
    EXPECT_FALSE(IsDrawn());
    EXPECT_TRUE(Curtain().CompleteLoading().IsSucceeded());
}

} // namespace

} // namespace Corvantis::Tessary
