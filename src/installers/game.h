// One whole game on one data folder: what the window, the driver and the tests all run.
#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/scene/world.h"
#include "helmsa/runtime.h"
#include "plinthos/installer.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class DataFolder;
} // namespace Engine

namespace Corvantis::Tessary {

struct GameOptions {
    std::filesystem::path DataFolder;
    Engine::Vec2 ScreenSize{1080, 2160};
    Engine::AudioOutput Audio = Engine::AudioOutput::Silent;
    /// Hears every log entry. Without it they go to standard error.
    std::function<void(Helmsa::LogLevel, const std::string&)> Log;
};

class Game {
public:
    /// Opens the data folder and installs every feature, but makes no service: until `Boot`, stored values and text
    /// assets can still be changed. Throws with one sentence for the player when a folder cannot be used.
    Game(Engine::Clock& clock, Engine::Random& random, const GameOptions& options);
    /// Ends the game as it stands. Only `World::Quit` lets the features save first.
    ~Game();

    /// Begins start-up, which goes on as the world is stepped.
    void Boot();
    /// After `World::Quit`: saves what is still unsaved, trying again for a moment while the disk refuses it. Answers,
    /// in the player's language, what the player must be told before the game ends when some of it is lost.
    std::optional<std::string> SaveBeforeExit();

    Engine::World& GetWorld() { return _world; }
    Helmsa::Runtime& GetRuntime() { return _runtime; }
    Plinthos::Installer& GetInstaller() { return _installer; }

    template <class Service>
    Service& Get() {
        return _installer.Services().Resolve<Service>();
    }

private:
    void StartEngine(const GameOptions& options);

    Helmsa::Runtime _runtime;
    Engine::World _world;
    Plinthos::Installer _installer;
    Engine::DataFolder* _data = nullptr;
    bool _isBooted = false;
};

} // namespace Corvantis::Tessary
