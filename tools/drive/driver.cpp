// The driver's clock, hands and ears.
#include "drive/driver.h"

#include "core/analytics/analytics_service.h"
#include "drive/commands/commands.h"
#include "drive/ui_survey.h"
#include "engine/input/input.h"
#include "platform/web_requests.h"
#include "plinthos/view_manager.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

constexpr std::chrono::milliseconds RealNetworkPatience{50};

// Rounds to the nearest frame, since a division may land just under a whole number: 0.3 s must
// give 18 frames, not 17. Less than half a frame gives none.
int FramesIn(double seconds) {
    return int(std::lround(seconds / Driver::FrameSeconds));
}

} // namespace

// The dice get the inverted seed, so one number settles both sequences without making them equal.
// The game takes the clock, the random source and a log handler that writes to _log, so those
// members must stay declared before _game: they are then built before it and destroyed after it.
Driver::Driver(const DriverOptions& options)
    : _clock(options.Now), _random(options.Seed), _dice(~options.Seed),
      _game(_clock, _random,
            {.DataFolder = options.DataFolder,
             .ScreenSize = options.ScreenSize,
             .Log = [this](Helmsa::LogLevel level, const std::string& text) { _log.push_back({level, text}); }}) {
    Get<Engine::AudioMixer>().SetEffectListener([this](const std::string& name) { _sounds.push_back(name); });
    GetWorld().GetScheduler().SetDrawsFrames(options.DrawsFrames);
}

Json Driver::Do(std::string_view line) {
    return RunCommand(*this, line);
}

void Driver::Boot() {
    // The flag is set before the game starts, so a boot that throws cannot be tried again on the
    // same driver.
    if (std::exchange(_isBooted, true))
        throw DriverError("the game is running already");
    Get<WebRequests>().SetPatience(RealNetworkPatience);
    // Subscribed before the game boots, or the events fired during boot would be lost.
    Get<IAnalyticsService>().EventFired.Add({}, [this](const AnalyticsEvent& event) { _events.push_back(event); });
    _game.Boot();
}

std::optional<std::string> Driver::Quit() {
    GetWorld().Quit();
    return _game.SaveBeforeExit();
}

void Driver::Step() {
    // The clock moves first, so the frame already sees its new time.
    _clock.Advance(FrameSeconds);
    GetWorld().Step();
}

void Driver::Run(double seconds) {
    for (int frame = FramesIn(seconds); frame > 0; --frame)
        Step();
}

bool Driver::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is checked before every frame and once more after the last. With 0 seconds it
    // is still asked once, and the default of 30 s allows 1800 frames.
    for (int frame = FramesIn(seconds); !condition(); --frame) {
        if (frame <= 0)
            return false;
        Step();
    }
    return true;
}

void Driver::Until(std::string_view viewName, double seconds) {
    if (!RunUntil([&] { return IsShowing(viewName); }, seconds))
        throw DriverError(
            fmt::format("{} did not open in {} s; the views are {}", viewName, seconds, Json(Views()).dump()));
}

void Driver::Away(double seconds) {
    GetWorld().SetFocus(false);
    // The whole span passes while the focus is lost, and no frame runs in between. The game's next
    // frame comes with the next Step.
    _clock.Advance(seconds);
    GetWorld().SetFocus(true);
}

std::vector<std::pair<std::string, std::string>> Driver::Views() {
    const auto& manager = Get<Plinthos::IViewManager>();
    std::vector<std::pair<std::string, std::string>> views;
    for (const std::string& layerId : manager.GetLayerIds())
        if (const auto name = manager.GetViewName(layerId); name && manager.GetView(layerId))
            views.emplace_back(layerId, *name);
    return views;
}

bool Driver::IsShowing(std::string_view viewName) {
    return std::ranges::any_of(Views(), [&](const auto& view) { return view.second == viewName; });
}

void Driver::Tap(Engine::Vec2 point) {
    auto& input = Get<Engine::Input>();
    // Press and release each get a frame of their own, so the game sees the pointer down before it
    // comes up.
    input.FeedPress(point);
    Step();
    input.FeedRelease(point);
    Step();
}

void Driver::Tap(std::string_view path) {
    const UiNode found = FindUi(GetWorld(), path);
    // A node with no free point is still tapped, at its centre, and the tap then goes to whatever
    // lies there.
    Tap(FindTapPoint(*found.Node).value_or(found.Shown.Center()));
}

void Driver::Drag(Engine::Vec2 from, Engine::Vec2 to, double seconds) {
    auto& input = Get<Engine::Input>();
    input.FeedPress(from);
    Step();
    // At least one move is made, however short the drag. 0.05 s gives three, at a third, two
    // thirds and the whole of the way, plus a frame each for press and release.
    const int frames = std::max(FramesIn(seconds), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        // The last move has a share of exactly 1, so the pointer is at the end point before it is
        // released.
        input.FeedMove(glm::mix(from, to, float(frame) / float(frames)));
        Step();
    }
    input.FeedRelease(to);
    Step();
}

void Driver::Type(std::string text) {
    Get<Engine::Input>().FeedText(std::move(text));
    Step();
}

} // namespace Corvantis::Tessary
