// Styles, anchors, paging and decorations.
#include "core/assets/assets_model.h"
#include "core/time/soft_timeout.h"
#include "core/ui/anchors/views_container.h"
#include "core/ui/decor/reward_animation.h"
#include "core/ui/decor/text_anim.h"
#include "core/ui/fitting/rect_transform_fitter.h"
#include "core/ui/fitting/rectangles.h"
#include "core/ui/paging/custom_scroller.h"
#include "core/ui/paging/scroll_focus.h"
#include "core/ui/paging/swipe_detection.h"
#include "engine/scene/theme.h"
#include "engine/ui/image.h"
#include "support/kit_test.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;
using ComponentsTest = KitTest;

TEST_F(ComponentsTest, AStyleIdReachesEveryStyleUnlessItIsConfigured) {
    // The entry mixed names only the tint and gives it b. The other two styles are left out, so
    // they keep what the look before it set.
    auto& setter = Make<StyleSetter>(R"(<StyleSetter configs="mixed: tint=b">
        <Image name="tint" with="ColorStyle" colors="a: black, b: clear"/>
        <ObjectStyle objects="a: first, b: second"><Node name="first"/><Node name="second"/></ObjectStyle>
        <PrefabStyle name="holder" prefabs="a: Card, b: Well"/>
      </StyleSetter>)");
    Node& root = setter.GetNode();
    const auto look = [&](const char* id) {
        setter.SetStyle(id);
        Run(0.02);
        return std::tuple{root.Find("tint")->Get<Image>()->GetColor(), root.Find("first")->IsActive(),
                          root.Find("holder")->ChildCount()};
    };
    EXPECT_EQ(look("a"), std::tuple(Color::Black(), true, 1));
    EXPECT_EQ(look("mixed"), std::tuple(Color::Clear(), true, 1));
    ExpectLog("Can't find style by ID: unknown");
    ExpectLog("No prefab found in prefabStyle");
    // An unknown ID clears the look instead of keeping the last one: the tint turns white, the
    // objects are switched off and the holder is emptied. The next known ID must bring everything
    // back.
    EXPECT_EQ(look("unknown"), std::tuple(Color::White(), false, 0));
    EXPECT_EQ(look("a"), std::tuple(Color::Black(), true, 1));
}

TEST_F(ComponentsTest, TheNewestLiveAnchorAnswers) {
    auto& anchors = Get<IViewsContainerManager>();
    EXPECT_EQ(anchors.GetView(ContainerType::Coin), nullptr);
    auto& first = Make<BaseViewComponent>(R"(<ViewBounceComponent containerType="Coin"/>)");
    auto& second = Make<BaseViewComponent>(R"(<ViewSetterComponent containerType="Coin" active="false"/>)");
    // An anchor made inactive still answers as the newest. It drops out only once it has been
    // switched on and then off again, after which the earlier one takes over.
    EXPECT_EQ(anchors.GetView(ContainerType::Coin), &second);
    second.SetActive(true);
    second.SetActive(false);
    EXPECT_EQ(anchors.GetView<BaseViewComponent>(ContainerType::Coin), &first);

    ExpectLog("No view found for type Coin");
    // A live anchor exists here but it is not an Image, so the typed look-up logs and gives null.
    EXPECT_EQ(anchors.GetView<Image>(ContainerType::Coin), nullptr);
    // Destroying an anchor also takes it off the list, so no pointer to a dead one can be
    // returned.
    first.GetNode().DestroyNow();
    EXPECT_EQ(anchors.GetView(ContainerType::Coin), nullptr);
}

// The punch is a shared record of the theme, named by the template; a bounce that comes on another restarts it.
TEST_F(ComponentsTest, ABounceTakesItsPunchFromItsTemplate) {
    GetWorld().Get<Theme>().AddText(R"(<Theme><Punch name="big" time="1" punchScale="1" vibrato="1"/></Theme>)");
    // Returns the largest scale seen over two plays of 30 steps each, half a second apart. The big
    // punch lasts a whole second, so its second play comes while the first is still running.
    const auto peakOf = [&](const char* xml) {
        auto& anchor = Make<BaseViewComponent>(xml);
        float peak = 0;
        for (int frame = 0; frame < 2; ++frame) {
            anchor.PlayAnimation();
            for (int step = 0; step < 30; ++step) {
                Run(1.0 / 60);
                peak = std::max(peak, anchor.GetNode().LocalScale().x);
            }
        }
        return peak;
    };
    EXPECT_NEAR(peakOf(R"(<ViewBounceComponent containerType="Coin"/>)"), 1.15f, 0.02f);
    // A punch of 1 aims at about twice the size, so a peak above 1.6 cannot come from the default
    // punch, which stays near 1.15.
    EXPECT_GT(peakOf(R"(<ViewBounceComponent containerType="Heart" animationData="big"/>)"), 1.6f);
}

TEST_F(ComponentsTest, OneDragTurnsOnePage) {
    auto& pager = Make<CustomScroller>(R"(<CustomScroller with="Blocker" scrollTime="2"><Node name="centerPoint"/>
        <Node name="container"><Node/><Node pos="0 500"/><Node pos="0 1000"/></Node></CustomScroller>)");
    Node& pages = *pager.GetNode().Find("container");
    std::vector<int> finished;
    // The handler is added before Init because Init itself reports the starting page, the 2 at the
    // head of the expected list.
    pager.ScrollFinished.Add({}, [&](int index) { finished.push_back(index); });
    pager.Init({pages.Child(0), pages.Child(1), pages.Child(2)}, 2, {});
    // The container moves opposite to its pages: to show the page at 1000 it stands at -1000.
    EXPECT_EQ(pages.LocalPosition().y, -1000);

    Press(Middle);
    // A move of 30 is still too small to begin scrolling. Beyond that, even a drag of 400, nearly
    // the distance between two pages, turns one page only.
    Move(Middle + Vec2{0, 30});
    EXPECT_FALSE(pager.IsScrolling().Value());
    Move(Middle + Vec2{0, 45});
    Move(Middle + Vec2{0, 400});
    Release(Middle);
    // Both the page that leaves and the one that arrives must be active while the scroll is under
    // way.
    EXPECT_TRUE(pages.Child(1).IsActive() && pages.Child(2).IsActive());
    // This drag comes long before the first turn's 2 seconds are over. Page 1 must still be
    // reported as finished before page 0, so a listener sees no gap.
    GetDriver().Drag(Middle, Middle + Vec2{0, 100}, 0.1);
    Run(2);
    EXPECT_EQ(finished, (std::vector{2, 1, 0}));
    EXPECT_EQ(pages.LocalPosition().y, 0);
    EXPECT_FALSE(pages.Child(1).IsActive());
}

TEST_F(ComponentsTest, OnlyALongSidewaysDragIsASwipe) {
    std::vector<SwipeType> swipes;
    Make<SwipeDetection>(R"(<SwipeDetection with="Blocker"/>)").SwipeDetected.Add({}, [&](SwipeType swipe) {
        swipes.push_back(swipe);
    });
    // In turn: far enough to the right, more vertical than sideways, one unit too short, and
    // exactly the 50 that is enough.
    for (const Vec2 drag : {Vec2{60, 10}, {-30, -45}, {-49, 0}, {-50, 0}})
        GetDriver().Drag(Middle, Middle + drag, 0.1);
    EXPECT_EQ(swipes, (std::vector{SwipeType::Right, SwipeType::Left}));
}

TEST_F(ComponentsTest, FocusingCentresAnItemAsFarAsTheContentAllows) {
    auto& scroll = Make<ScrollView>(R"(<ScrollView size="400"><Node name="content" anchor="top" size="* 2000">
        <Node name="item" anchor="bottom" pos="0 550" size="100"/></Node></ScrollView>)");
    const Node& item = *scroll.GetNode().Find("item");
    // The point is measured from the bottom of the content. Centring 1900 in a view of 400 would
    // need (1900 - 200) / 1600 = 1.0625, which is past the end and is held at 1.
    EXPECT_EQ(CalculateFocusedScrollPosition(scroll, Vec2{0, 1900}), 1);
    Await(FocusOnItemAsync(scroll, item, 2));
    EXPECT_NEAR(ScreenRect(item).Center().y, Middle.y, 0.01f);
}

// Frames longer than the game lets a stall count for, and at half speed: the ease goes by the real time of each.
TEST_F(ComponentsTest, FocusingEasesOutOverTheWholeRealTimeOfItsFrames) {
    auto& scroll = Make<ScrollView>(R"(<ScrollView size="400"><Node name="content" anchor="top" size="* 2000"/>
        </ScrollView>)");
    scroll.SetNormalizedPosition(0);
    GetWorld().GetScheduler().SetTimeScale(0.5f);
    // A speed of 4 means a quarter of a second, which is two frames of 0.125. Halfway through, the
    // ease out has covered 1 - 0.5 * 0.5 = 0.75 of the way from 0 to 0.5, hence 0.375. Going by
    // the scaled time would take four frames.
    const Helmsa::Promise<> focus = LerpToScrollPositionAsync(scroll, 0.5f, 4);
    std::vector<float> positions{scroll.NormalizedPosition()};
    // The limit on the count keeps a focus that never ends from hanging the test. The list would
    // then be too long and the comparison would fail.
    while (focus.IsPending() && positions.size() < 5) {
        GetDriver().GetClock().Advance(0.125);
        GetWorld().Step();
        positions.push_back(scroll.NormalizedPosition());
    }
    EXPECT_THAT(positions, testing::Pointwise(testing::FloatNear(0.0001f), std::vector{0.0f, 0.375f, 0.5f}));
}

TEST_F(ComponentsTest, LettersEndAtFullSizeEvenAfterALongFrameAndALongerText) {
    auto& letters =
        Make<TextAnim>(R"(<Label with="TextAnim" text="Hi" letterDuration="0.02" nextLetterDelay="0.001"/>)");
    Label& label = *letters.GetNode().Get<Label>();
    const auto lastLetter = [](Label& of) { return of.GetLayout().Glyphs.back().Quad; };
    // The new text is longer than the one the animation was made with, so the letters past the
    // second show whether it follows the label's current text.
    label.SetText("Well done");
    // Opposite corners of the last letter coincide, so it has no size until the animation starts.
    EXPECT_EQ(lastLetter(label)[0], lastLetter(label)[2]);
    letters.StartAnimation();
    // One second is far more than the whole animation needs, so it is passed in a single frame.
    // The letters must land on the same corners as in a plain label, without overshooting.
    GetDriver().GetClock().Advance(1);
    Run(0.1);
    EXPECT_EQ(lastLetter(label), lastLetter(Make<Label>(R"(<Label text="Well done"/>)")));
}

TEST_F(ComponentsTest, ARevealedRewardWaitsForATap) {
    auto& reveal = Make<RewardAnimationComponent>("<RewardReveal/>");
    int closings = 0;
    reveal.Init({"any", 1}, [&] { ++closings; });
    reveal.Show();
    // Time alone must not close the reveal, however long it stands. Only the tap does, and the
    // callback then runs once.
    Run(3);
    EXPECT_EQ(closings, 0);
    GetDriver().Tap(Middle);
    Run(1);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(reveal.GetNode().IsActive());
}

TEST_F(ComponentsTest, ALazyImageHoldsItsPictureOnlyWhileItLives) {
    auto& image = Make<Image>(R"(<Image with="LazyImage" spriteName="BoatRace"/>)");
    // This asks only for what is already cached, so the check itself does not load the picture or
    // keep it from being released.
    const auto cached = [&] { return Get<IAssetsModel>().TryGetCachedAsset<Sprite>("Sprites/BoatRace"); };
    Run(0.1);
    ASSERT_TRUE(cached());
    EXPECT_EQ(image.GetSprite(), cached());
    image.GetNode().DestroyNow();
    EXPECT_FALSE(cached());
}

TEST_F(ComponentsTest, AFitterCoversAnotherNodeOnItsAxisAlone) {
    auto& fitter = Make<RectTransformFitter>(R"(<Node><Node name="goal" pos="100 200" size="50 80" scale="2"/>
        <RectTransformFitter rectToFit="../goal" fitY="true" size="10" scale="0.5"/></Node>)");
    Run(0.02);
    // The height comes from the goal: 80 * 2 = 160 around a centre of 1280, so 1200 to 1360. The
    // fitter's own scale of 0.5 has to be made up for. Sideways it keeps its own place and width,
    // 10 * 0.5 = 5 around 540, and ignores the goal's shift of 100.
    EXPECT_EQ(ScreenRect(fitter.GetNode()), (Rect{{537.5f, 1200}, {542.5f, 1360}}));
}

// Only the height of the screen at the moment it is made counts, and only its target goes.
TEST_F(ComponentsTest, ATurnOffRatioHidesItsTargetOnAWideScreen) {
    const std::pair<Vec2, bool> cases[] = {{{1080, 1920}, false}, {{1080, 2340}, true}, {{1024, 2000}, true}};
    for (const auto& [screen, isShown] : cases) {
        GetWorld().SetScreen(screen, {});
        auto& holder = Make<Node>(R"(<Node with="UIComponentTurnOffRatio" target="art"><Node name="art"/></Node>)");
        EXPECT_TRUE(holder.IsActive());
        EXPECT_EQ(holder.Find("art")->IsActive(), isShown) << screen.x / screen.y;
    }
}

// A failure in time reaches the caller as it was thrown, not wrapped; a late one is dropped without a word.
TEST_F(ComponentsTest, ASoftTimeoutPassesOnTheTasksOwnFailure) {
    const Helmsa::ControllablePromise<> failing, late;
    const auto inTime = SoftTimeout(GetWorld().GetScheduler(), failing, 1000);
    const auto tooLate = SoftTimeout(GetWorld().GetScheduler(), late, 1000);
    // No frame runs between this failure and the check below, so it has to be passed on at once
    // and not at the next tick.
    failing.Fail(std::make_exception_ptr(std::invalid_argument("no answer")));
    std::string caught;
    inTime.OnFail([&](const std::exception_ptr& error) {
        // The error is rethrown to test its type: a wrapped one would end in the empty catch-all,
        // leave the text as it was and fail the check.
        try {
            std::rethrow_exception(error);
        } catch (const std::invalid_argument& thrown) {
            caught = thrown.what();
        } catch (...) {
        }
    });
    EXPECT_EQ(caught, "no answer");

    const Helmsa::ControllablePromise<int> failingWithAResult;
    // The version with a result is a separate path with the same rule. Its message differs, so the
    // text left from the first half cannot satisfy the second check.
    const auto typed = SoftTimeout<int>(GetWorld().GetScheduler(), failingWithAResult, 1000);
    failingWithAResult.Fail(std::make_exception_ptr(std::invalid_argument("no number")));
    typed.OnFail([&](const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::invalid_argument& thrown) {
            caught = thrown.what();
        } catch (...) {
        }
    });
    EXPECT_EQ(caught, "no number");
    // This outlasts the limit of 1000 milliseconds. Running out of time is not a failure: the
    // promise succeeds with false.
    Run(1.1);
    EXPECT_EQ(tooLate.TryGetResult(), false);
    late.Fail("late");
}

TEST(MoveAnchorsInside, KeepsTheSpan) {
    // Anchors are shifted, not clipped: -0.25 to 0.25 becomes 0 to 0.5. A span of 1.5 cannot fit
    // into 0 to 1, so across it ends at the right edge, -0.5 to 1, and vertically it starts at the
    // bottom edge, 0 to 1.5.
    const std::pair<Rect, Rect> cases[] = {
        {{{-0.25f, -0.5f}, {0.25f, 0.25f}}, {{0, 0}, {0.5f, 0.75f}}},
        {{{0.75f, 0.75f}, {1.25f, 1.5f}}, {{0.5f, 0.25f}, {1, 1}}},
        {{{-0.25f, -0.25f}, {1.25f, 1.25f}}, {{-0.5f, 0}, {1, 1.5f}}},
    };
    for (auto [anchors, expected] : cases) {
        MoveAnchorsInside(anchors.Min, anchors.Max);
        EXPECT_EQ(anchors, expected);
    }
}

} // namespace

} // namespace Corvantis::Tessary
