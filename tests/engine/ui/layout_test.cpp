// Canvases and automatic layout.
#include "engine/camera/camera.h"
#include "engine/ui/label.h"
#include "support/world_test.h"

namespace Engine {
namespace {

class LayoutTest : public WorldTest {
protected:
    Rect RectOf(std::string_view path) { return ScreenRect(*Screen.Find(path)); }
};

// Inside the padding 480 is left; the fixed 100 and two gaps of 20 leave 340, shared 1 to 3 as 85
// and 255. An inactive child takes neither width nor a gap. Once shown it takes 100 and a third
// gap, so 220 is shared as 55 and 165.
TEST_F(LayoutTest, ARowKeepsFixedSizesAndSharesOutTheRest) {
    Make(R"(
        <Row anchor="bottom-left" size="500 100" padding="10" spacing="20" align="top-left">
          <Node name="fixed" size="100 40"/>
          <Node name="hidden" size="100" active="false"/>
          <Node name="one"/>
          <LayoutElement name="three" size="* 20" flexibleWidth="3"/>
        </Row>)");
    Step();
    EXPECT_EQ(RectOf("fixed"), (Rect{{10, 50}, {110, 90}}));
    EXPECT_EQ(RectOf("one"), (Rect{{130, 10}, {215, 90}}));
    EXPECT_EQ(RectOf("three"), (Rect{{235, 70}, {490, 90}}));

    Screen.Find("hidden")->SetActive(true);
    Step();
    EXPECT_EQ(RectOf("one"), (Rect{{250, 10}, {305, 90}}));
}

// A width of 230 holds two cells and a gap (210), so three cells make two rows, 210 high. The
// single cell of the last row starts at (230 - 100) / 2 = 65.
TEST_F(LayoutTest, AGridCentresItsLastRow) {
    Make(R"(
        <Grid name="grid" with="ContentFitter" fit="height" anchor="bottom-left" size="230 0" cell="100" spacing="10">
          <Node/><Node/><Node name="last"/>
        </Grid>)");
    Step();
    EXPECT_EQ(RectOf("grid").Height(), 210);
    EXPECT_EQ(RectOf("last"), (Rect{{65, 0}, {165, 100}}));
}

// What a hidden or clear image would cover, and what a mask cuts away, are not drawn.
TEST_F(LayoutTest, TheDrawnBoundsLeaveOutWhatDoesNotShow) {
    Node& popup = Make(R"(
        <Node anchor="bottom-left" pos="100 100" size="200">
          <Image color="white" size="100"/>
          <Image color="white" pos="0 150" size="40"/>
          <Image color="white" pos="-200 0" size="40" active="false"/>
          <Image color="white 0" pos="200 0" size="40"/>
          <Node with="RectMask" pos="0 -80" size="200 40">
            <Image color="white" size="300"/>
          </Node>
        </Node>)");
    Step();
    // The top, 370, comes from the small image above the popup (centre 350, half size 20). The
    // left, right and bottom come from the mask, which cuts its image of 300 down to 100..300 by
    // 100..140.
    EXPECT_EQ(DrawnBounds(popup), (Rect{{100, 100}, {300, 370}}));
}

TEST_F(LayoutTest, NestedGroupsGrowAroundWrappedTextInOneFrameAndThenRest) {
    Node& panel = Make(R"(
        <Column with="ContentFitter" fit="height" size="400 0" padding="20">
          <Column><Label name="text" text="Hello"/></Column>
          <Node size="50"/>
        </Column>)");
    Step();
    // 90 is the fixed part, twice the padding of 20 plus the node of 50, so what remains is the
    // height of the text.
    const float oneLine = panel.Size().y - 90;
    Label& label = *panel.GetInChildren<Label>();
    label.SetText("A hedgehog sorts the toys that the wind has blown into the glade");
    // A single step must carry the new text height through both columns and the fitter.
    Step();
    EXPECT_GE(panel.Size().y - 90, 3 * oneLine);
    EXPECT_EQ(label.GetLayout().FontSize, label.FontSize());
    EXPECT_FALSE(label.Overflows());

    // Idle frames must not rebuild: a layout that marks itself dirty by writing sizes would raise
    // this count each frame.
    const auto rebuilds = TheWorld.Get<LayoutQueue>().RebuildCount();
    Step(10);
    EXPECT_EQ(TheWorld.Get<LayoutQueue>().RebuildCount(), rebuilds);
}

// Both screens come out at two canvas units to the pixel, the second wider than 1080. Envelope
// covers the canvas at aspect 0.5: 2520 high needs a width of 1260, and 1440 wide needs a height
// of 2880.
TEST_F(LayoutTest, ACanvasWidensOnASquareScreenAndFittersFollow) {
    Node& picture = Make(R"(<AspectFitter aspect="0.5" aspectMode="envelope"/>)");
    TheWorld.SetScreen({540, 1260});
    Step();
    EXPECT_EQ(Screen.Size(), Vec2(1080, 2520));
    EXPECT_EQ(picture.Size(), Vec2(1260, 2520));
    TheWorld.SetScreen({720, 960});
    Step();
    EXPECT_EQ(Screen.Size(), Vec2(1440, 1920));
    EXPECT_EQ(picture.Size(), Vec2(1440, 2880));
}

// The camera looks straight down from 110, so depth is taken from y and the slot ends at 14. Its z
// moves it away from the canvas plane, yet it must still show at pixel (100, 300), and the
// conversions both ways must agree with the camera.
TEST_F(LayoutTest, ACameraCanvasShowsItsNodesWhereTheCameraSeesThem) {
    Camera& camera = TheWorld.Root().AddChild().Add<Camera>();
    camera.GetNode().SetLocalPosition({0, 110, -5});
    camera.GetNode().SetLocalEulerAngles({90, 0, 0});
    Screen.Get<Canvas>()->SetCamera(&camera);
    const Node& slot = Make(R"(<Node anchor="bottom-left" pivot="center" pos="100 300 2052" size="10"/>)");

    EXPECT_NEAR(slot.WorldPosition().y, 110 - 20 - 76, 0.01f);
    EXPECT_LT(glm::distance(Vec2{camera.WorldToScreenPoint(slot.WorldPosition())}, Vec2{100, 300}), 0.01f);
    EXPECT_LT(glm::distance(ScreenPosition(slot), Vec2{100, 300}), 0.01f);
    EXPECT_LT(glm::distance(ScreenToWorld(slot, {100, 300}), slot.WorldPosition()), 0.01f);
}

} // namespace
} // namespace Engine
