// Runs the real game without a window, on a virtual clock, and acts on it as a player does.
#pragma once

#include "core/analytics/analytics_event.h"
#include "engine/render/screenshots.h"
#include "installers/game.h"

#include <nlohmann/json_fwd.hpp>

namespace Corvantis::Tessary {

using Json = nlohmann::json;

/// A command could not do what was asked. The game goes on.
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DriverOptions {
    std::filesystem::path DataFolder;
    std::uint64_t Seed = 1;
    Engine::Clock::TimePoint Now = std::chrono::sys_days{std::chrono::year{2027} / 1 / 4} + std::chrono::hours{12};
    Engine::Vec2 ScreenSize{1080, 2160};
    /// As the window's, whose every frame is drawn while it shows; a run that is never drawn may spare the work done
    /// for a picture.
    bool DrawsFrames = true;
};

struct LogEntry {
    Helmsa::LogLevel Level;
    std::string Text;
};

/// Points are the engine's, from the bottom left. Only the text commands count from the top.
class Driver {
public:
    static constexpr double FrameSeconds = 1.0 / 60;
    static constexpr double DefaultPatience = 30;

    explicit Driver(const DriverOptions& options);

    /// Runs one line of the command language and answers its fields. Throws when the command fails.
    Json Do(std::string_view line);

    void Boot();
    bool IsBooted() const { return _isBooted; }
    /// Lets the game save, as closing its window does, and answers the warning that the player would read when some
    /// of it is lost.
    std::optional<std::string> Quit();

    Game& GetGame() { return _game; }
    Engine::World& GetWorld() { return _game.GetWorld(); }
    Engine::VirtualClock& GetClock() { return _clock; }
    /// For the driver's own choices, so that they leave the game's sequence alone.
    Engine::Random& Dice() { return _dice; }
    Engine::Screenshots& GetScreenshots() { return _screenshots; }
    template <class Service>
    Service& Get() {
        return _game.Get<Service>();
    }

    void Step();
    void Run(double seconds);
    /// False when the time ran out first. It runs no frame if the condition holds already.
    bool RunUntil(const std::function<bool()>& condition, double seconds = DefaultPatience);
    /// Throws when the view does not come.
    void Until(std::string_view viewName, double seconds = DefaultPatience);
    void Away(double seconds);

    /// Layer id and view name, bottom first.
    std::vector<std::pair<std::string, std::string>> Views();
    bool IsShowing(std::string_view viewName);

    /// A frame with the pointer down, and one in which it comes up.
    void Tap(Engine::Vec2 point);
    /// Taps the one visible node that `FindUi` finds.
    void Tap(std::string_view path);
    void Drag(Engine::Vec2 from, Engine::Vec2 to, double seconds);
    void Type(std::string text);
    /// Between the engine's points and those of the commands, either way.
    Engine::Vec2 FlipY(Engine::Vec2 point) { return {point.x, GetWorld().ScreenSize().y - point.y}; }

    // Each answers what has gathered since it was last called.
    std::vector<LogEntry> TakeLog() { return std::exchange(_log, {}); }
    std::vector<AnalyticsEvent> TakeEvents() { return std::exchange(_events, {}); }
    std::vector<std::string> TakeSounds() { return std::exchange(_sounds, {}); }

private:
    std::vector<LogEntry> _log;
    std::vector<AnalyticsEvent> _events;
    std::vector<std::string> _sounds;
    Engine::VirtualClock _clock;
    Engine::Random _random;
    Engine::Random _dice;
    Game _game;
    Engine::Screenshots _screenshots;
    bool _isBooted = false;
};

} // namespace Corvantis::Tessary
