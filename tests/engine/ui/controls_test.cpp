// The pointer and the controls.
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_input.h"
#include "support/world_test.h"

namespace Engine {
namespace {

// The point where a node given neither anchor nor pos has its centre.
constexpr Vec2 Middle{540, 1080};

class ControlsTest : public WorldTest {
protected:
    // The XML must hold a Button on its top node or below, since the result is used unchecked. The
    // step gives the new node a frame before it is tapped.
    Node& MakeCountingClicks(std::string xml) {
        Node& node = Make(std::move(xml));
        node.GetInChildren<Button>()->Clicked.Add({}, [this] { ++Clicks; });
        Step();
        return node;
    }

    int Clicks = 0;
};

TEST_F(ControlsTest, WhatLetsATapReachAButton) {
    // Offsets are from the tapped point. The button at 60 spans 10 to 110, and its padding of 20
    // brings the edge to -10. The mask spans only 45 to 55, so it cuts the tap off from a button
    // that would cover it. A flat z scale does not matter, and a later sibling covers the button
    // only if it takes raycasts.
    const std::pair<const char*, int> cases[] = {
        {R"(<Button size="100"><Image/></Button>)", 1},
        {R"(<Button size="100" scale="1 1 0"/>)", 1},
        {R"(<Button size="100" scale="0"/>)", 0},
        {R"(<Button size="100" pos="60 0" touchPadding="20"/>)", 1},
        {R"(<Button interactable="false"/>)", 0},
        {R"(<CanvasGroup interactable="false"><Button/></CanvasGroup>)", 0},
        {R"(<CanvasGroup blocksRaycasts="false"><Button/></CanvasGroup>)", 0},
        {R"(<Node><Button/><Image/></Node>)", 0},
        {R"(<Node><Button/><Image raycast="false"/><Label text="over"/></Node>)", 1},
        {R"(<Node><Canvas sortOrder="900"><Button/></Canvas><Blocker/></Node>)", 1},
        {R"(<RectMask size="10" pos="50 0"><Button size="500"/></RectMask>)", 0},
    };
    for (const auto& [xml, clicks] : cases) {
        Node& node = MakeCountingClicks(xml);
        Tap(Middle);
        EXPECT_EQ(std::exchange(Clicks, 0), clicks) << xml;
        node.DestroyNow();
    }
}

TEST_F(ControlsTest, APressIsNoClickWhenItLeavesOrFocusIsLost) {
    const Button& button = *MakeCountingClicks(R"(<Button size="100"/>)").Get<Button>();
    // The button reaches 50 from its middle, so this release lands well outside it.
    Drag(Middle, Middle + Vec2{200, 0}, 3);

    auto& input = TheWorld.Get<Input>();
    input.FeedPress(Middle);
    Step();
    EXPECT_TRUE(button.IsPressed());
    // The release comes back over the button, so only the loss of focus can have cancelled the
    // press.
    TheWorld.SetFocus(false);
    input.FeedRelease(Middle);
    Step();
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(Clicks, 0);
}

// Both taps are fed before any frame. Each frame takes one change from the queue, so four changes
// need four frames and no press is swallowed by its release.
TEST_F(ControlsTest, TapsFasterThanFramesAreEachSeenHeld) {
    MakeCountingClicks("<Button/>");
    auto& input = TheWorld.Get<Input>();
    for (int tap = 0; tap < 2; ++tap) {
        input.FeedPress(Middle);
        input.FeedRelease(Middle);
    }
    for (bool isHeld : {true, false, true, false}) {
        Step();
        EXPECT_EQ(input.IsPointerHeld(), isHeld);
    }
    EXPECT_EQ(Clicks, 2);
}

// The content is itself a button, so each drag starts and ends over it and must still not click.
// Position 1 is the top; pulling 400 past it moves the content less than 250, and it then returns
// exactly.
TEST_F(ControlsTest, AListTakesTheDragFromItsButtonsCoastsAndSpringsBack) {
    ScrollView& list = *MakeCountingClicks(R"(
        <ScrollView size="1000"><Button name="content" anchor="top" size="* 3000"/></ScrollView>)")
                            .Get<ScrollView>();
    EXPECT_EQ(list.NormalizedPosition(), 1);

    Drag(Middle, Middle + Vec2{0, 300}, 10);
    EXPECT_NEAR(list.Content().AnchoredPosition().y, 300, 40);
    Step(30);
    EXPECT_GT(list.Content().AnchoredPosition().y, 600);

    list.SetNormalizedPosition(1);
    Drag(Middle, Middle - Vec2{0, 400}, 10);
    EXPECT_LT(list.Content().AnchoredPosition().y, -100);
    EXPECT_GT(list.Content().AnchoredPosition().y, -250);
    Step(90);
    EXPECT_EQ(list.NormalizedPosition(), 1);
    EXPECT_EQ(Clicks, 0);
}

TEST_F(ControlsTest, ASliderFollowsThePointerWithinItsRange) {
    Node& node = Make(R"(<Slider size="400 40" max="8" draggable="true"><Node name="fill"/></Slider>)");
    // The slider spans 340 to 740, so the tap at 640 is 300 / 400 of the way: 0.75 * 8 = 6.
    Tap(Middle + Vec2{100, 0});
    EXPECT_EQ(node.Get<Slider>()->Value(), 6);
    EXPECT_EQ(node.Find("fill")->Size(), Vec2(300, 40));
    Drag(Middle, {0, 1080}, 4);
    EXPECT_EQ(node.Get<Slider>()->Value(), 0);
}

// The newline is dropped and the limit keeps four letters, of which Backspace removes the last.
// These letters take two bytes each in UTF-8, so a limit in bytes would stop after two. The "x"
// comes before focus and the "y" after it is lost.
TEST_F(ControlsTest, ATextInputCountsCharactersAndOnlyListensWhileFocused) {
    auto& field =
        *Make(R"(<TextInput size="400 80" characterLimit="4"><Label name="label"/></TextInput>)").Get<TextInput>();
    auto& input = TheWorld.Get<Input>();
    input.FeedText("x");
    Tap(Middle);
    input.FeedText("Ёж\nики");
    input.FeedKey(Key::Backspace);
    Tap({5, 5});
    input.FeedText("y");
    Step();
    EXPECT_EQ(field.Text(), "Ёжи");
    EXPECT_FALSE(field.IsFocused());
}

} // namespace
} // namespace Engine
