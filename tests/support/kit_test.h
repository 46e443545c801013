// The fixture of tests that try the kit's components out on a piece of template, in a game that shows nothing else.
#pragma once

#include "core/audio/audio_service.h"
#include "core/localization/localization_model.h"
#include "engine/input/input.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "support/game_test.h"

namespace Corvantis::Tessary {

class KitTest : public GameTest {
protected:
    /// Starts the game and leaves it on the main screen, under a bare canvas.
    void SetUp() override {
        Do("set GDPR_ACCEPTED 1");
        Do("set LEVEL_SUM_KEY 5");
        Boot();
        Run(0.1);
    }

    Engine::Node& Make(std::string xml) {
        constexpr int AboveAll = 5000;
        auto& templates = GetWorld().Get<Engine::Templates>();
        const std::string key = "Test" + std::to_string(++_templateCount);
        templates.AddText(key, std::move(xml));
        Engine::Node& canvas = GetWorld().Root().AddChild("Stage");
        canvas.Add<Engine::Canvas>(AboveAll);
        return templates.Instantiate(key, canvas);
    }

    template <class T>
    T& Make(std::string xml) {
        return *Make(std::move(xml)).GetInChildren<T>();
    }

    Engine::Input& Pointer() { return GetWorld().Get<Engine::Input>(); }

private:
    int _templateCount = 0;
};

} // namespace Corvantis::Tessary
