// The window that says why the game could not start, drawn by a world that has the engine and nothing of the game.
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "installers/notice.h"
#include "support/world_test.h"

namespace Corvantis::Tessary {
namespace {

using Engine::Rect;
using Engine::ScreenRect;

class NoticeTest : public Engine::WorldTest {
protected:
    Engine::Node& Part(std::string_view path) { return *Screen.Find(path); }
    Rect RectOf(std::string_view path) { return ScreenRect(Part(path)); }
    static bool Holds(const Rect& outer, const Rect& inner) { return outer.Union(inner) == outer; }
};

// The game's popup: its frame, the title on a ribbon across the frame's top, and the text over the kit's button.
TEST_F(NoticeTest, IsTheGamesPopupWithTheTitleOnItsRibbon) {
    const std::string text = "Quenby Glade is already running on this data folder. Close it first, or start this one "
                             "with another folder.";
    for (const Engine::Vec2 window : {Engine::Vec2{540, 720}, {1080, 2160}, {1536, 2048}}) {
        SCOPED_TRACE(window.x);
        TheWorld.SetScreen(window);
        Engine::Node& notice = MakeNotice(TheWorld, Screen, "Quenby Glade", text);
        Step(2);
        const Rect panel = RectOf("panel"), ribbon = RectOf("ribbon"), ok = RectOf("ok");
        EXPECT_TRUE(Holds({{0, 0}, window}, panel.Union(ribbon)));
        EXPECT_NE(Part("panel").Get<Engine::Image>()->GetSprite(), nullptr);
        EXPECT_NE(Part("ok/image").Get<Engine::Image>()->GetSprite(), nullptr);
        EXPECT_LT(ribbon.Min.y, panel.Max.y);
        EXPECT_GT(ribbon.Max.y, panel.Max.y);
        EXPECT_TRUE(Holds(ribbon, RectOf("title")));
        for (const char* label : {"title", "text"})
            EXPECT_FALSE(Part(label).Get<Engine::Label>()->Overflows()) << label;
        EXPECT_EQ(Part("title").Get<Engine::Label>()->Text(), "Quenby Glade");
        EXPECT_TRUE(Holds(panel, RectOf("text")));
        EXPECT_TRUE(Holds(panel, ok));
        EXPECT_LT(ok.Max.y, RectOf("text").Min.y);
        EXPECT_GT(RectOf("text").Min.y, panel.Min.y);
        notice.DestroyNow();
        Step();
    }
}

TEST_F(NoticeTest, ItsButtonEndsTheWorld) {
    MakeNotice(TheWorld, Screen, "Quenby Glade", "No room is left on the disk.");
    Step(2);
    Tap(RectOf("ok").Center());
    EXPECT_TRUE(TheWorld.HasQuit());
}

} // namespace
} // namespace Corvantis::Tessary
