// The template format.
#include "engine/scene/scene.h"
#include "engine/scene/theme.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "support/world_test.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

// Each field binds by the name given to it: Title must be found or the template is refused, Other
// and Cell may be missing, Stars gathers every match, and Times is read from an attribute.
struct Card final : Component {
    Ref<Label> Title{this, "title"};
    OptionalRef<Card> Other{this, "other"};
    Refs<Image> Stars{this, "star"};
    Prefab Cell{this, "cell", Prefab::Optional};
    Param<std::vector<float>> Times{this, "times"};
};

class TemplatesTest : public WorldTest {
protected:
    TemplatesTest() {
        TheWorld.Get<ComponentRegistry>().AddAll<Card>();
        // The attributes of Template are parameters with their defaults, and "$1" is none of them,
        // so it must stay in the text as it is. Children go to the unnamed slot unless they ask
        // for "foot".
        TheWorld.Get<Templates>().AddText("Frame", R"(
            <Template caption="none" closable="true">
              <Node size="10">
                <Label name="title" text="$caption for $1"/>
                <Node name="close" if="$closable"/>
                <Node name="body"><Slot/></Node>
                <Node name="foot"><Slot name="foot"/></Node>
              </Node>
            </Template>)");
    }
};

TEST_F(TemplatesTest, ShorthandsPlaceTheRectangle) {
    // On a screen of 1080 by 2160 with y upwards, margins run left, top, right, bottom. In the
    // third case the centre (540, 1080) moves by (10, 20), and half of 100 by 50 is taken off,
    // which gives (500, 1075). An anchor in a corner brings the pivot along unless one is given.
    // In the last case the anchors span x from 540 to 1080 and y from 0 to 540, less 4 on each
    // side.
    const std::pair<const char*, Rect> cases[] = {
        {R"(<Node/>)", {{0, 0}, {1080, 2160}}},
        {R"(<Node margin="10 20 30 40"/>)", {{10, 40}, {1050, 2140}}},
        {R"(<Node size="100 50" pos="10 20"/>)", {{500, 1075}, {600, 1125}}},
        {R"(<Node size="100" anchor="top-right" pos="-10 -20"/>)", {{970, 2040}, {1070, 2140}}},
        {R"(<Node size="100" anchor="bottom-left" pivot="center"/>)", {{-50, -50}, {50, 50}}},
        {R"(<Node size="* 100" anchor="bottom" margin="32 0" pos="0 8"/>)", {{32, 8}, {1048, 108}}},
        {R"(<Node anchor="0.5 0 1 0.25" margin="4"/>)", {{544, 4}, {1076, 536}}},
    };
    for (const auto& [xml, expected] : cases)
        EXPECT_EQ(ScreenRect(Make(xml)), expected) << xml;
}

TEST_F(TemplatesTest, AnIncludeTakesParametersOverridesAndChildren) {
    // One tag mixes four kinds of attribute: caption and closable fill parameters, size overrides
    // the root's own, times goes to the Card that "with" adds, and title.fontSize reaches into the
    // node of that name.
    Node& frame = Make(R"(
        <Frame caption="Tea" closable="false" size="20" with="Card" times="1 2.5" title.fontSize="64">
          <Image name="star" slot="foot"/>
          <Image name="star"/>
        </Frame>)");
    const Card& card = *frame.Get<Card>();
    EXPECT_EQ(card.Title->Text(), "Tea for $1");
    EXPECT_EQ(card.Title->FontSize(), 64);
    EXPECT_EQ(*card.Times, (std::vector{1.0f, 2.5f}));
    EXPECT_EQ(frame.Size(), Vec2{20});
    EXPECT_EQ(frame.Find("close"), nullptr);
    ASSERT_EQ(card.Stars.size(), 2u);
    // Stars follow the order of the tree, body before foot, although the one for the foot is
    // written first.
    EXPECT_EQ(card.Stars[0].GetNode().Parent()->Name(), "body");
    EXPECT_EQ(card.Stars[1].GetNode().Parent()->Name(), "foot");
}

TEST_F(TemplatesTest, EachCopyOfAPrototypeRefersToItsOwnNodesAndRingsAreFreed) {
    Node& list = Make(R"(
        <Card other="inner">
          <Label name="title"/>
          <Card name="inner" other=".."><Label name="title"/></Card>
          <Card name="cell" prototype="true"><Label name="title"/></Card>
        </Card>)");
    // The title and the inner card: the prototype is kept apart and does not count as a child.
    ASSERT_EQ(list.ChildCount(), 2);
    Card& first = list.Get<Card>()->Cell.Instantiate<Card>(list);
    Node& second = TheWorld.Get<Templates>().Clone(first.GetNode(), list);
    // A reference copied as it stood would still lead to the label of the prototype, or for the
    // clone to that of the first copy.
    EXPECT_EQ(first.Title->GetNode().Parent(), &first.GetNode());
    EXPECT_EQ(second.Get<Card>()->Title->GetNode().Parent(), &second);

    Handle<Card> outer = list.Get<Card>();
    // The outer card refers to the inner one and that back to it by "..", a ring that would keep
    // itself alive if destruction did not undo it.
    const std::weak_ptr<Component> inner = outer->Other->weak_from_this();
    list.Destroy();
    Step(2);
    // The handle still holds the destroyed card, whose title must remain usable until the handle
    // lets go.
    outer->Title->SetText("harmless");
    outer = nullptr;
    EXPECT_TRUE(inner.expired());
}

TEST_F(TemplatesTest, ALabelsOwnAttributesWinOverItsStyle) {
    TheWorld.Get<Theme>().AddText(R"(
        <Theme>
          <Color name="mud" value="#FF0000"/>
          <TextStyle name="small" fontSize="12" color="#00FF00"/>
          <TextStyle name="smallMud" base="small" color="mud 0.5"/>
        </Theme>)");
    EXPECT_EQ(Make(R"(<Label style="smallMud"/>)").Get<Label>()->GetColor(), (Color{1, 0, 0, 0.5f}));
    // The colour stands before the style here, so a style applied in the order of writing would
    // overwrite it. The size, which the label does not give, still comes through smallMud from its
    // base.
    const Label& label = *Make(R"(<Label color="#0000FF" style="smallMud"/>)").Get<Label>();
    EXPECT_EQ(label.GetColor(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(label.FontSize(), 12);
}

TEST_F(TemplatesTest, ErrorsNameFileAndLineAndLeaveNothingBehind) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Image colour="#FFFFFF"/>)", R"(nothing here takes "colour")"},
        {R"(<Image color="mauve"/>)", "Image.color: expected #RRGGBB"},
        {R"(<Image sprite="../../etc/passwd"/>)", "Image.sprite"},
        {R"(<Node size="wide"/>)", "size: expected a number"},
        {R"(<Card/>)", R"(Card.title: found no node "title")"},
        {R"(<Crad/>)", R"(there is no component or template named "Crad")"},
        {R"(<Node name="$who"/>)", R"(there is no parameter "who")"},
        {R"(<Frame title.fontSize="big"/>)", "Label.fontSize: expected a number"},
        {R"(<Frame><Node slot="head"/></Frame>)", R"("Frame" has no slot "head")"},
        {R"(<Node name=x/>)", "Error parsing"},
    };
    for (const auto& [element, problem] : cases) {
        EXPECT_THAT([&] { Make(std::string("<Node>\n") + element + "\n</Node>"); },
                    testing::ThrowsMessage<TemplateError>(testing::HasSubstr(std::string(".xml:2: ") + problem)));
        // A failed Make must take back the nodes that it had made before the error, the outer one
        // included.
        EXPECT_EQ(TheWorld.GetScene().NodeCount(), 1);
    }
    // A template that includes itself has to end in an error rather than in endless nesting.
    TheWorld.Get<Templates>().AddText("Loop", "<Node><Loop/></Node>");
    EXPECT_THROW(Make("<Loop/>"), TemplateError);
}

} // namespace
} // namespace Engine
