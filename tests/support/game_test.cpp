// Makes, restarts and audits the game of a test.
#include "support/game_test.h"

#include "drive/ui_survey.h"

namespace Corvantis::Tessary {
namespace {

// Keeps at most one game alive for a test, and makes it only when something asks for it.
// `GetDriver` builds it from `Options`, so `Kill` and `Restart` change those and drop the old
// game, and the next use starts the new one. The log of each dropped game is gathered in `_log`,
// which `TearDown` judges as a whole.
constexpr double TapPatience = 10;
/// A player whom a test puts at some level would have met these on the way. A test of theirs sets them back to 0.
constexpr const char* EarlyPortalTutorials[] = {"FirstLookPortal", "PortalItemTutorial", "PortalItemTutorial4",
                                                "PortalItemTutorial6"};

} // namespace

GameTest::GameTest() {
    Options.DataFolder = _folder.Path();
}

void GameTest::TearDown() {
    // The last game's log reaches `_log` only here, so this comes before the checks.
    DropGame();
    const auto mentions = [](const LogEntry& entry, const std::string& text) {
        return entry.Text.find(text) != std::string::npos;
    };
    for (const std::string& text : _expected)
        if (std::ranges::none_of(_log, [&](const LogEntry& entry) { return mentions(entry, text); }))
            ADD_FAILURE() << "Never logged: " << text;
    // A text from `ExpectError` is in both lists. If only a warning mentions it, the first loop is
    // content and this one fails the test.
    for (const std::string& text : _expectedErrors)
        if (std::ranges::none_of(_log, [&](const LogEntry& entry) {
                return entry.Level != Helmsa::LogLevel::Warning && mentions(entry, text);
            }))
            ADD_FAILURE() << "Never logged as an error: " << text;
    for (const LogEntry& entry : _log)
        if (Helmsa::IsFault(entry.Level) &&
            std::ranges::none_of(_expected, [&](const std::string& text) { return mentions(entry, text); }))
            ADD_FAILURE() << "Logged: " << entry.Text;
}

Driver& GameTest::GetDriver() {
    if (_driver)
        return *_driver;
    _driver = std::make_unique<Driver>(Options);
    // The flag is cleared on first use, so a restart on the same folder does not overwrite a
    // tutorial that the test has set back to 0.
    if (std::exchange(_isFirstGame, false))
        for (const char* tutorial : EarlyPortalTutorials)
            _driver->Do(std::string("set ") + tutorial + " 1");
    return *_driver;
}

void GameTest::Ready() {
    if (!GetDriver().IsBooted())
        Boot();
    Do("ready");
}

void GameTest::Restart(double secondsLater) {
    GetDriver().Quit();
    Kill(secondsLater);
}

void GameTest::Kill(double secondsLater) {
    // The time must be read before `DropGame` destroys the clock. After `Kill(60)` the next game
    // starts 60 seconds later than this one stopped, with the next seed.
    GetDriver().GetClock().Advance(secondsLater);
    Options.Now = GetDriver().GetClock().UtcNow();
    ++Options.Seed;
    DropGame();
}

void GameTest::RestartAsANewPlayer() {
    Restart();
    // The old game has quit on its old folder by now, and no new one exists until the next
    // `GetDriver`, so the new path is in time. The deque keeps each folder in place until the
    // fixture ends.
    Options.DataFolder = _newFolders.emplace_back().Path();
    _isFirstGame = true;
}

void GameTest::Tap(std::string_view path) {
    const auto canBeTapped = [](const UiNode& ui) { return FindTapPoint(*ui.Node).has_value(); };
    // A path that matches nothing yet counts as not tappable, so this also waits for a node still
    // to be created.
    if (!RunUntil([&] { return std::ranges::any_of(MatchUi(GetWorld(), path), canBeTapped); }, TapPatience))
        throw DriverError("no tap can reach " + FindUi(GetWorld(), path).Path);
    GetDriver().Tap(path);
}

bool GameTest::IsVisible(std::string_view path) {
    return !MatchUi(GetWorld(), path).empty();
}

std::string GameTest::TextOf(std::string_view path) {
    const auto* label = FindUi(GetWorld(), path).Node->GetInChildren<Engine::Label>();
    if (!label)
        throw DriverError(std::string(path) + " has no label");
    return label->Text();
}

std::vector<AnalyticsEvent> GameTest::EventsNamed(std::string_view name) {
    // Events taken from the driver are kept in `_events`, so asking for one name does not lose the
    // others for a later call.
    std::ranges::copy(GetDriver().TakeEvents(), std::back_inserter(_events));
    std::vector<AnalyticsEvent> named;
    std::ranges::copy_if(_events, std::back_inserter(named), [&](const auto& event) { return event.Name() == name; });
    return named;
}

void GameTest::DropGame() {
    // There is no driver if the test never used the game. The log outlives the game, but its
    // events are cleared, so `EventsNamed` speaks of the current game alone.
    if (_driver)
        std::ranges::copy(_driver->TakeLog(), std::back_inserter(_log));
    _driver.reset();
    _events.clear();
}

} // namespace Corvantis::Tessary
