// The leaf curtain.
#include "core/ui/transition_loading.h"
#include "engine/clips/clip.h"
#include "engine/ui/graphic.h"
#include "support/kit_test.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

using Names = std::vector<std::string>;

class TransitionLoadingTest : public KitTest {
protected:
    ITransitionLoadingService& Curtain() { return Get<ITransitionLoadingService>(); }
    bool IsDrawn() { return GetWorld().Root().Find("LeafCurtain")->IsActive(); }

    /// How the curtain stands in one frame of a run.
    struct Frame {
        double Seconds;
        float Shade;
        bool AreBoughsAtRest;
        bool IsAnyBoughOnScreen;
    };

    /// Each frame of the run until it ends, and the frame in which it ended.
    std::vector<Frame> Follow(Helmsa::Promise<> run) {
        Engine::Node& curtain = *GetWorld().Root().Find("LeafCurtain");
        const Engine::Rect screen{{0, 0}, Options.ScreenSize};
        std::vector<Frame> frames;
        for (double seconds = 0; run.IsPending() && seconds < 2; seconds += 1 / 60.0) {
            Run(1 / 60.0);
            Frame frame{seconds + 1 / 60.0, curtain.Find("shade")->Get<Engine::Graphic>()->Alpha(), true, false};
            for (const char* side : {"left", "right"}) {
                for (int row = 0; row < 7; ++row) {
                    Engine::Node& bough = *curtain.Find(fmt::format("{}{}", side, row));
                    frame.AreBoughsAtRest &= bough.AnchoredPosition().x == Rest(side, row);
                    frame.IsAnyBoughOnScreen |= Engine::ScreenRect(bough).Overlaps(screen);
                }
            }
            frames.push_back(frame);
        }
        return frames;
    }

    /// Where the template puts a bough, read once from a fresh copy.
    float Rest(const char* side, int row) {
        if (_rests.empty()) {
            Engine::Node& copy = GetWorld().Get<Engine::Templates>().Instantiate("LeafCurtain", GetWorld().Root());
            for (const char* each : {"left", "right"})
                for (int index = 0; index < 7; ++index)
                    _rests[fmt::format("{}{}", each, index)] =
                        copy.Find(fmt::format("{}{}", each, index))->AnchoredPosition().x;
            copy.DestroyNow();
        }
        return _rests.at(fmt::format("{}{}", side, row));
    }

    /// The first frame of which that is true.
    static double FirstWhen(const std::vector<Frame>& frames, const std::function<bool(const Frame&)>& isTrue) {
        const auto found = std::ranges::find_if(frames, isTrue);
        return found == frames.end() ? -1 : found->Seconds;
    }

    /// Of the frame nearest that time.
    static double ShadeAt(const std::vector<Frame>& frames, double seconds) {
        return std::ranges::min_element(frames, {},
                                        [&](const Frame& frame) { return std::abs(frame.Seconds - seconds); })
            ->Shade;
    }

    std::map<std::string, float> _rests;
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

// Closing and opening both take the look's 0.4 s, and the scene is neither hidden nor shown sooner: the shade behind
// the boughs darkens or lifts all the while, and the boughs arrive or leave as the run ends.
TEST_F(TransitionLoadingTest, EachWayTheCurtainTakesItsWholeTime) {
    for (const Engine::Vec2 screen : {Engine::Vec2(1080, 2340), {1536, 2048}}) {
        Options.ScreenSize = screen;
        Restart();
        SetUp();
        const std::vector<Frame> closing = Follow(Curtain().StartLoading());
        EXPECT_NEAR(closing.back().Seconds, 0.4, 0.02) << screen.x;
        EXPECT_NEAR(FirstWhen(closing, [](const Frame& frame) { return frame.Shade >= 1; }), 0.4, 0.02) << screen.x;
        EXPECT_NEAR(FirstWhen(closing, [](const Frame& frame) { return frame.AreBoughsAtRest; }), 0.4, 0.02)
            << screen.x;
        EXPECT_LT(ShadeAt(closing, 0.2), 0.75) << screen.x;

        const std::vector<Frame> opening = Follow(Curtain().CompleteLoading());
        EXPECT_NEAR(opening.back().Seconds, 0.4, 0.02) << screen.x;
        EXPECT_NEAR(FirstWhen(opening, [](const Frame& frame) { return frame.Shade <= 0; }), 0.4, 0.02) << screen.x;
        EXPECT_NEAR(FirstWhen(opening, [](const Frame& frame) { return !frame.IsAnyBoughOnScreen; }), 0.4, 0.02)
            << screen.x;
        EXPECT_GT(ShadeAt(opening, 0.25), 0.5) << screen.x;
    }
}

} // namespace

} // namespace Corvantis::Tessary
