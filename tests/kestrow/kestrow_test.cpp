// Timers, bars, fitters and the recycling list.
#include "core/time/date_time.h"
#include "engine/text/font.h"
#include "kestrow/fitters/position_clamp.h"
#include "kestrow/fitters/safe_area_helper.h"
#include "kestrow/fitters/scaler.h"
#include "kestrow/lazy_scroller.h"
#include "kestrow/progress_bar.h"
#include "kestrow/text_utils.h"
#include "kestrow/timer_labels.h"
#include "support/kit_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

namespace Corvantis::Shared::Kestrow {
namespace {

using namespace Engine;
using namespace Tessary;
using KestrowTest = KitTest;

// Builds small widgets from markup with Make, changes them through their setters, lets frames pass
// with Run and reads back text, anchors, sizes and positions. The early tests take components
// singly and compare them with values worked out from the markup. The later ones share
// LazyScrollerTest, whose MakeList makes a scroll view with a fixed row extent and counts refills,
// while InSight and Offset turn its nodes into item numbers and a scroll distance.
TEST_F(KestrowTest, TimersShowTheirTwoLargestUnitsInTheChosenLanguage) {
    struct Case {
        std::optional<Ticks> Span;
        const char* English;
        const char* Russian;
    };
    // Units are cut off, not rounded: one tick less than a day reads 23h 59m, and 89.5 seconds
    // read 1:29. The row without a value relies on the one before it, because an empty span leaves
    // the last text standing. A negative span reads as zero.
    const Case cases[] = {
        {TicksPerDay + 3 * TicksPerHour + 20 * TicksPerMinute, "1d 3h", "1д 3ч"},
        {TicksPerDay, "1d 0h", "1д 0ч"},
        {TicksPerDay - 1, "23h 59m", "23ч 59м"},
        {TicksPerHour, "1h 0m", "1ч 0м"},
        {TicksPerHour - 1, "59:59", "59:59"},
        {59 * TicksPerMinute + 5 * TicksPerSecond, "59:05", "59:05"},
        {SecondsToTicks(89.5f), "1:29", "1:29"},
        {std::nullopt, "1:29", "1:29"},
        {-TicksPerMinute, "0:00", "0:00"},
    };
    Helmsa::Mutable<std::optional<Ticks>> left;
    Make<ReactiveTimerLabel>(R"(<TimerPill name="reactive"/>)").Init(left);
    for (const char* locale : {"RU", "EN"}) {
        Get<ILocalizationService>().SetLocale(locale);
        for (const auto& [span, english, russian] : cases) {
            left.SetValue(span);
            EXPECT_EQ(TextOf("reactive/time"), locale == std::string_view("RU") ? russian : english);
        }
    }

    // A shown span follows the language without waiting for its next change.
    left.SetValue(2 * TicksPerDay + 5 * TicksPerHour);
    Get<ILocalizationService>().SetLocale("RU");
    EXPECT_EQ(TextOf("reactive/time"), "2д 5ч");
    Get<ILocalizationService>().SetLocale("EN");

    // Half a second off 90 leaves 89.5, shown as 1:29. The 100 seconds away exceed what is left,
    // and the label stops at 0:00.
    Make<TimerLabel>(R"(<TimerPill name="own" timer="TimerLabel"/>)").SetTimer(90);
    Run(0.5);
    EXPECT_EQ(TextOf("own/time"), "1:29");
    Away(100);
    Run(0.02);
    EXPECT_EQ(TextOf("own/time"), "0:00");
}

TEST_F(KestrowTest, ABarKeepsItsValueInRange) {
    auto& bar = Make<ProgressBar>("<Bar/>");
    const Node& fill = *bar.GetNode().Find("fill");
    // Columns are maximum, value and expected fill. Values past either end are clamped: 150 of 100
    // gives 1. A maximum of zero gives an empty bar, which clamping the quotient alone would not
    // do, as 5 / 0 is infinite and would clamp to 1.
    const float cases[][3] = {{100, 25, 0.25f}, {100, 150, 1}, {100, -3, 0}, {0, 5, 0}, {-5, 5, 0}};
    for (const auto& [max, value, fraction] : cases) {
        bar.SetMaxValue(max);
        bar.SetValue(value);
        EXPECT_EQ(fill.AnchorMax().x, fraction);
    }
}

TEST_F(KestrowTest, TheSafeAreaFollowsTheScreenLessWhatIsIgnored) {
    auto& safe = Make<SafeAreaHelper>("<SafeAreaHelper/>");
    GetWorld().SetScreen({1080, 2340}, {.Top = 140, .Bottom = 100});
    EXPECT_FLOAT_EQ(safe.GetNode().AnchorMax().y, 2200.0f / 2340);
    safe.SetBottomIgnored(0.5f);
    // Ignoring twice the inset of 140 would put the anchor at (2340 + 140) / 2340, above the
    // screen, so it is held at 1. Half of the bottom inset of 100 leaves 50.
    safe.SetTopIgnored(2);
    EXPECT_FLOAT_EQ(safe.GetNode().AnchorMin().y, 50.0f / 2340);
    EXPECT_EQ(safe.GetNode().AnchorMax().y, 1);

    // The template gives each platform its own parts; this machine stands in for the phone that is not the other.
    const Node& phone = Make<SafeAreaHelper>(R"(<SafeAreaHelper androidTopIgnoredPart="3" androidBottomIgnoredPart="0.5"
                                                iosTopIgnoredPart="0" iosBottomIgnoredPart="0"/>)")
                            .GetNode();
    // Had the iOS parts been read, nothing would be ignored and the anchors would be 100 / 2340
    // and 2200 / 2340.
    EXPECT_FLOAT_EQ(phone.AnchorMin().y, 50.0f / 2340);
    EXPECT_EQ(phone.AnchorMax().y, 1);
}

// The factor multiplies whatever scale the node had when it was reset, frame after frame.
TEST_F(KestrowTest, AScalerHoldsItsFactorEveryFrame) {
    auto& scaler = Make<Scaler>(R"(<Node scale="2" with="Scaler" factor="1.5"/>)");
    Node& node = scaler.GetNode();
    Run(0.02);
    EXPECT_EQ(node.LocalScale(), Vec3(3));
    // The factor works on the remembered 2, so the next frame overwrites this 5 with 3; working on
    // the current scale would give 7.5.
    node.SetLocalScale(Vec3(5));
    Run(0.02);
    EXPECT_EQ(node.LocalScale(), Vec3(3));
    node.SetLocalScale(Vec3(4));
    // The reset must come before the next frame, which would otherwise put 3 back in place of the
    // 4. With 4 remembered, the factor 0.5 gives 2.
    scaler.ResetScale();
    scaler.SetScale(0.5f);
    Run(0.02);
    EXPECT_EQ(node.LocalScale(), Vec3(2));
}

// A character that the font lacks adds nothing, not even its spacing; nor does one beyond 16 bits.
TEST_F(KestrowTest, AnApproximateWidthAddsTheSpacingOfEachCharacterThatTheFontHas) {
    using namespace TextUtils;
    const Font& face = Make<Label>("<Label/>").GetFont();
    // The expected widths show what the two numbers do: a character adds 2, and 3 more when the
    // style has Bold. Italic adds nothing, so two bold italic letters gain 2 * (3 + 2) = 10.
    const FontAsset font{face, 3, 2};
    const float letters = 40 * (face.Advance("A") + face.Advance("B"));
    ASSERT_FALSE(face.HasGlyph(U'\u4E2D'));
    struct Case {
        const char* Text;
        int Style;
        float Width;
    };
    const Case cases[] = {
        {"", Bold, 0},
        {"AB", Normal, letters + 2 * 2},
        {"AB", Bold | Italic, letters + 2 * (3 + 2)},
        {"A\u4E2D\U0001F600B", Italic, letters + 2 * 2},
    };
    for (const auto& [text, style, width] : cases)
        EXPECT_FLOAT_EQ(TextWidthApproximation(text, font, 40, style), width) << text;
}

// Not only when its text changes: whatever changed its width or its label's size, the next frame fits it again.
TEST_F(KestrowTest, ATextScalerFitsItsLabelEveryFrame) {
    auto& label = Make<Label>(R"(<Label with="TextAutoScaler" executeInEditor="true" border="Left" text="AB"/>)");
    Node& node = label.GetNode();
    Run(0.02);
    const float width = node.Size().x;
    ASSERT_GT(width, 0);
    EXPECT_NEAR(node.AnchoredPosition().x, width / 2, 0.01);
    node.SetSize(Axis::Horizontal, 5);
    Run(0.02);
    EXPECT_NEAR(node.Size().x, width, 0.01);
    label.SetFontSize(label.FontSize() * 2);
    Run(0.02);
    EXPECT_NEAR(node.Size().x, 2 * width, 0.01);
}

TEST_F(KestrowTest, AClampedNodeWaitsAtTheEdge) {
    auto& clamp = Make<PositionClampComponent>(R"(<Node size="200"><Node pos="300 -500" size="10">
        <PositionClampComponent clampArea="../.." clampMinY="true"/></Node></Node>)");
    Run(0.02);
    EXPECT_TRUE(clamp.IsClampingBottom().Value());
    // The area is 200 high, so its lower edge is 100 below the middle and y goes from -500 to
    // -100. Just the lower limit is switched on: x stays at 300, although that is outside the area
    // too.
    EXPECT_EQ(ScreenPosition(clamp.GetNode()), Middle + Vec2(300, -100));
}

class LazyScrollerTest : public KitTest {
protected:
    LazyScroller& MakeList(int viewport, bool isHorizontal = false) {
        auto& list = Make<LazyScroller>(fmt::format(
            R"(<ScrollView with="LazyScroller" size="{}" horizontal="{}"><Node name="content" {}/>
               <Node name="item" prototype="true"/></ScrollView>)",
            viewport, isHorizontal, isHorizontal ? R"(anchor="left" size="0 *")" : R"(anchor="top" size="* 0")"));
        // A row takes 100 along the scroll axis, this 90 plus a gap of 10. InitData is left to the
        // caller, so a test can still replace OnExtent or add a listener first.
        list.OnExtent = [](int) { return 90; };
        list.OnFill.Add({}, [this] { ++Fills; });
        return list;
    }

    /// The items whose views show in the viewport.
    static std::set<int> InSight(const LazyScroller& list) {
        // A view's name is the number of its item, which makes stoi work here. Spare views outside
        // the viewport fail the intersection, and two views of the same item would merge into one
        // entry.
        std::set<int> items;
        for (const Node* view : list.GetAllViews())
            if (view->IsActive() && !ScreenRect(*view).Intersection(ScreenRect(list.GetNode())).IsEmpty())
                items.insert(std::stoi(view->Name()));
        return items;
    }

    /// How far the content has moved towards its end.
    static float Offset(const LazyScroller& list) {
        const Vec2 position = list.GetNode().Find("content")->AnchoredPosition();
        // Vertical content moves up and horizontal content moves left, with the other coordinate
        // at zero, so one subtraction serves both: (0, 200) and (-200, 0) give 200.
        return position.y - position.x;
    }

    int Fills = 0;
};

TEST_F(LazyScrollerTest, TheFirstFrameAfterInitRefillsWhatItShows) {
    LazyScroller& list = MakeList(1000);
    std::vector<int> filled;
    list.OnFill.Add({}, [&](int index, Node&) { filled.push_back(index); });
    list.InitData(201);
    EXPECT_EQ(filled.size(), 14u);
    filled.clear();
    Run(1.0 / 60);
    EXPECT_THAT(filled, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)) << "the walk starts a row early";
    filled.clear();
    Run(1.0 / 60);
    EXPECT_THAT(filled, testing::IsEmpty());
}

// A removed item that has no view changes no view; one that has a view refills every view, each with its own item.
TEST_F(LazyScrollerTest, RecyclingFindsTheViewByTheItemItShows) {
    LazyScroller& list = MakeList(300);
    std::map<std::string, int> filled;
    list.OnFill.Add({}, [&](int index, Node& view) { filled[view.Name()] = index; });
    list.InitData(100);
    Run(1.0 / 60);
    const Node& content = *list.GetNode().Find("content");
    const float height = content.Size().y;
    Fills = 0;
    // A viewport of 300 has 3 + 4 = 7 views, which show items 0 to 6, so item 50 has none. The
    // content keeps its height for now.
    list.Recycle(50);
    EXPECT_EQ(Fills, 0);
    EXPECT_EQ(content.Size().y, height);

    filled.clear();
    list.Recycle(3);
    EXPECT_EQ(Fills, 7);
    // Two rows of 100 go at once: this item's, and that of item 50, which had not been taken off
    // before.
    EXPECT_EQ(content.Size().y, height - 200);
    for (const auto& [name, index] : filled)
        EXPECT_EQ(name, std::to_string(index));
}

TEST_F(LazyScrollerTest, ThePoolFillsTheViewportWithFourToSpare) {
    // The viewport is divided by the row of 100, a half goes to the even neighbour, and four are
    // added: 1050 gives 10.5, 10 and 14, while 1150 gives 11.5, 12 and 16.
    for (const auto [viewport, views] : {std::pair{1000, 14}, {1050, 14}, {1150, 16}}) {
        LazyScroller& list = MakeList(viewport);
        list.InitData(201);
        EXPECT_EQ(list.ViewsCount(), views);
    }
    ExpectLog("Can't init empty list!");
    MakeList(300).InitData(0);
}

TEST_F(LazyScrollerTest, ViewsFollowTheScrollAndEveryEdit) {
    for (const bool isHorizontal : {false, true}) {
        LazyScroller& list = MakeList(300, isHorizontal);
        list.InitData(100);
        Run(1.0 / 60);
        Fills = 0;
        list.GetNode().Find("content")->SetAnchoredPosition(isHorizontal ? Vec2{-200, 0} : Vec2{0, 200});
        Run(0.1);
        EXPECT_EQ(InSight(list), (std::set{2, 3, 4}));
        EXPECT_LE(Fills, 2);

        // Ten items go in before the old ones, so item 0 becomes 10 and item 2 becomes 12. The
        // list lands on 10, because an even list's edit starts from its first item.
        list.ApplyDataTo(110, 10, isHorizontal ? ScrollerDirection::Left : ScrollerDirection::Top);
        EXPECT_EQ(InSight(list), (std::set{10, 11, 12}));
        // The last views begin four short of the end, two rows above the first that they show.
        list.ScrollTo(500);
        EXPECT_EQ(Offset(list), 10700);
        EXPECT_EQ(InSight(list), (std::set{107, 108, 109}));
        // The far end lies past the last item, and the list springs back to it.
        list.InitData(100, true);
        EXPECT_EQ(Offset(list), 10010);
        Run(1);
        EXPECT_EQ(InSight(list), (std::set{97, 98, 99}));
        list.InitData(2);
        list.ScrollTo(-7);
        list.Recycle(0);
        EXPECT_EQ(InSight(list), std::set{0});
        list.RefreshViews(50);
        EXPECT_FALSE(list.IsInited());
    }
}

TEST_F(LazyScrollerTest, AnUnevenListLeavesNoGapWhileItIsDragged) {
    LazyScroller& list = MakeList(1000);
    list.OnExtent = [](int index) { return index % 2 == 0 ? 40 : 140; };
    list.InitData(100);
    GetDriver().Drag(Middle - Vec2{0, 450}, Middle + Vec2{0, 450}, 1);
    const std::set<int> items = InSight(list);
    EXPECT_GE(*items.begin(), 7);
    EXPECT_GE(items.size(), 10u);
    EXPECT_EQ(*items.rbegin() - *items.begin() + 1, int(items.size()));
}

// A step on past the item that the walk stands on, and a step back while the content is still within the next one.
TEST_F(LazyScrollerTest, AnUnevenListsWalkStepsOnAndBackOneViewAFrame) {
    LazyScroller& list = MakeList(1000);
    list.OnExtent = [](int index) { return index % 2 == 0 ? 40 : 140; };
    std::vector<int> filled;
    list.OnFill.Add({}, [&](int index, Node&) { filled.push_back(index); });
    list.InitData(100);
    Vec2 finger = Middle - Vec2{0, 450};
    Press(finger);
    Move(finger += Vec2{0, 100});
    filled.clear();
    Move(finger += Vec2{0, 200});
    // With gaps of 10, item 2 covers 200 to 240 and item 3 covers 250 to 390. At 300 the content
    // stands within item 3 and has left item 2 behind.
    ASSERT_EQ(Offset(list), 300);
    EXPECT_THAT(filled, testing::Contains(16));
    EXPECT_THAT(filled, testing::Contains(2)) << "a step back onto an item that the content has left";
    Release(finger);
}

// Only the walk of an uneven list moves the position that an edit starts from: in an even list it stays at the start.
TEST_F(LazyScrollerTest, AnEditAtTheEndOfAnEvenListStartsFromTheFirstItem) {
    LazyScroller& list = MakeList(300);
    std::vector<int> filled;
    list.OnFill.Add({}, [&](int index, Node&) { filled.push_back(index); });
    list.InitData(100);
    list.GetNode().Find("content")->SetAnchoredPosition({0, 1000});
    Run(0.1);
    filled.clear();
    list.ApplyDataTo(110, 10, ScrollerDirection::Bottom);
    ASSERT_FALSE(filled.empty());
    EXPECT_EQ(filled.front(), 1);
}

TEST_F(LazyScrollerTest, OnlyALongPullAsksForMore) {
    LazyScroller& list = MakeList(1000);
    std::vector<ScrollerDirection> pulls;
    list.OnPull.Add({}, [&](ScrollerDirection side) { pulls.push_back(side); });
    list.InitData(50);
    for (const auto& [overscroll, text] : {std::pair{100.0f, "Pull to refresh"}, {130.0f, "Release to load"}}) {
        Vec2 finger = Middle + Vec2{0, 450};
        Press(finger);
        // The loop goes by the content's position, not the finger's, since the two need not move
        // equally once the list is past its end.
        while (list.GetNode().Find("content")->AnchoredPosition().y > -overscroll)
            Move(finger -= Vec2{0, 15});
        EXPECT_EQ(TextOf("TopLabel"), text);
        Release(finger);
        Run(1);
    }
    EXPECT_EQ(pulls, std::vector{ScrollerDirection::Top});
}

} // namespace

} // namespace Corvantis::Shared::Kestrow
