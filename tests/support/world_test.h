// The fixture of tests that need the engine but not the game: a world with the baked assets and one canvas.
#pragma once

#include "engine/assets/asset_store.h"
#include "engine/input/input.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "helmsa/runtime.h"

#include <gtest/gtest.h>

namespace Engine {

class WorldTest : public testing::Test {
protected:
    WorldTest() {
        Runtime.Logged().Add({}, [this](Helmsa::LogLevel, const std::string& text) { Log.push_back(text); });
        TheWorld.Add<AssetStore>(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../assets");
        StartUi(TheWorld);
        Screen.Add<Canvas>();
    }
    /// A test that expects entries in the log takes them out.
    ~WorldTest() override { EXPECT_EQ(Log, std::vector<std::string>{}); }

    /// Instantiates the text on the canvas, as a template named "Test1", "Test2" and so on.
    Node& Make(std::string xml) {
        const std::string key = "Test" + std::to_string(++_templateCount);
        TheWorld.Get<Templates>().AddText(key, std::move(xml));
        return TheWorld.Get<Templates>().Instantiate(key, Screen);
    }

    void Step(int frames = 1) {
        for (; frames > 0; --frames) {
            Time.Advance(1.0 / 60);
            TheWorld.Step();
        }
    }

    void Drag(Vec2 from, Vec2 to, int frames) {
        auto& input = TheWorld.Get<Input>();
        input.FeedPress(from);
        for (int frame = 1; frame <= frames; ++frame) {
            Step();
            input.FeedMove(glm::mix(from, to, float(frame) / float(frames)));
        }
        input.FeedRelease(to);
        Step(frames > 0 ? 1 : 2);
    }
    void Tap(Vec2 point) { Drag(point, point, 0); }

    std::vector<std::string> Log;
    Helmsa::Runtime Runtime;
    VirtualClock Time{{}};
    Random Chance{1};
    World TheWorld{Time, Chance};
    Node& Screen = TheWorld.Root().AddChild("Screen");

private:
    int _templateCount = 0;
};

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << '(' << rect.Min.x << ", " << rect.Min.y << ")-(" << rect.Max.x << ", " << rect.Max.y << ')';
}

} // namespace Engine
