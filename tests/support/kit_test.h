// The fixture of tests that try the UI kit on its own: sounds and texts are loaded, but start-up never runs.
#pragma once

#include "core/audio/audio_service.h"
#include "core/config/global_config_service.h"
#include "core/localization/localization_model.h"
#include "core/settings/settings_service.h"
#include "engine/input/input.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "support/game_test.h"

namespace Corvantis::Tessary {

class KitTest : public GameTest {
protected:
    void SetUp() override {
        Await(Get<IGlobalConfigService>().LoadConfig());
        Get<ISettingsService>().Initialize();
        Await(Get<IAudioService>().Initialize());
        Await(Get<ILocalizationService>().LoadData());
        Get<ILocalizationService>().SetDefaultLocale("EN");
        Get<ILocalizationService>().SetLocale("EN");
    }

    /// Instantiates the text on a canvas of its own, whose units are the screen's pixels, and answers its `T`.
    template <class T>
    T& Make(std::string xml) {
        auto& templates = GetWorld().Get<Engine::Templates>();
        const std::string key = "Test" + std::to_string(++_templateCount);
        templates.AddText(key, std::move(xml));
        Engine::Node& canvas = GetWorld().Root().AddChild("Stage");
        canvas.Add<Engine::Canvas>();
        Engine::Node& node = templates.Instantiate(key, canvas);
        if constexpr (std::is_same_v<T, Engine::Node>)
            return node;
        else
            return *node.GetInChildren<T>();
    }

    // Each is followed by a moment in which short animations can end.
    void Press(Engine::Vec2 point) { Feed(&Engine::Input::FeedPress, point); }
    void Move(Engine::Vec2 point) { Feed(&Engine::Input::FeedMove, point); }
    void Release(Engine::Vec2 point) { Feed(&Engine::Input::FeedRelease, point); }

    std::vector<std::string> TakeSounds() { return GetDriver().TakeSounds(); }

    static constexpr Engine::Vec2 Middle{540, 1080};

private:
    void Feed(void (Engine::Input::*feed)(Engine::Vec2), Engine::Vec2 point) {
        (GetWorld().Get<Engine::Input>().*feed)(point);
        Run(0.25);
    }

    int _templateCount = 0;
};

} // namespace Corvantis::Tessary
