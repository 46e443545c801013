// The fixture of every test that runs the game: the real graph on a temporary folder and a virtual clock.
#pragma once

#include "drive/driver.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>

namespace Corvantis::Tessary {

/// The game is there from the start, so that stored values and assets can be changed before `Boot`. An error or an
/// exception in the log fails the test, unless `ExpectLog` accounts for it.
class GameTest : public testing::Test {
protected:
    /// Change it before the first use of the game, or before `Restart`.
    DriverOptions Options;

    GameTest();
    void TearDown() override;

    Driver& GetDriver();
    Engine::World& GetWorld() { return GetDriver().GetWorld(); }
    template <class Service>
    Service& Get() {
        return GetDriver().Get<Service>();
    }

    /// Any command of docs/driver.md. One that fails throws.
    Json Do(std::string_view command) { return GetDriver().Do(command); }
    /// Begins start-up and runs no frame.
    void Boot() { GetDriver().Boot(); }
    /// Boots if need be, and runs until a level is playing or the main screen takes taps.
    void Ready();
    /// Quits in good order, lets that much time pass, and makes a new game on the same folder, not yet booted.
    void Restart(double secondsLater = 0);
    /// The same without the chance to save.
    void Kill(double secondsLater = 0);
    /// `Restart`, with the next game on a new folder of its own, as a new player's.
    void RestartAsANewPlayer();

    void Run(double seconds) { GetDriver().Run(seconds); }
    void Away(double seconds) { GetDriver().Away(seconds); }
    void Until(std::string_view viewName) { GetDriver().Until(viewName); }
    bool RunUntil(const std::function<bool()>& condition, double seconds = Driver::DefaultPatience) {
        return GetDriver().RunUntil(condition, seconds);
    }
    /// Runs until the promise ends, and answers or throws as awaiting it would.
    template <class T>
    T Await(const Helmsa::Promise<T>& promise) {
        promise.OnFail([](const std::exception_ptr&) {});
        if (!RunUntil([&] { return !promise.IsPending(); }))
            throw DriverError("the promise is still pending");
        promise.ThrowIfFailed();
        if constexpr (!std::is_void_v<T>)
            return *promise.TryGetResult();
    }

    /// Waits until a tap would reach the node, as a player waits for a popup to open, and taps it.
    void Tap(std::string_view path);
    bool IsShowing(std::string_view viewName) { return GetDriver().IsShowing(viewName); }
    bool IsVisible(std::string_view path);
    /// Of the label on that node or below it.
    std::string TextOf(std::string_view path);
    /// The analytics events of that name that this game has fired so far.
    std::vector<AnalyticsEvent> EventsNamed(std::string_view name);

    /// By the end of the test the log must have had an entry containing `text`. Any number of them are then excused.
    void ExpectLog(std::string text) { _expected.push_back(std::move(text)); }
    /// The same, and the entry must be an error rather than a warning.
    void ExpectError(std::string text) {
        _expectedErrors.push_back(text);
        ExpectLog(std::move(text));
    }

private:
    void DropGame();

    TempFolder _folder;
    std::deque<TempFolder> _newFolders;
    std::unique_ptr<Driver> _driver;
    std::vector<LogEntry> _log;
    std::vector<AnalyticsEvent> _events;
    std::vector<std::string> _expected;
    std::vector<std::string> _expectedErrors;
    bool _isFirstGame = true;
};

} // namespace Corvantis::Tessary
