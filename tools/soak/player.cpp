/*
 * Drives one game at a time on behalf of the trials, through whole launches, levels and waits. The
 * folder and the clock outlive each driver: quitting keeps the time that the game had reached, and
 * the next launch goes on from there. Levels are played through text commands, while the views and
 * tutorials met on the way gather in sets that span all the launches. Whatever goes wrong is
 * thrown as a DriverError.
 */
#include "drive/level/level_bot.h"
#include "drive/ready.h"
#include "drive/ui_survey.h"
#include "models/lives/lives.h"
#include "models/tutorials/tutorial.h"
#include "plinthos/view_manager.h"
#include "soak/trial.h"

#include <nlohmann/json.hpp>

namespace Corvantis::Tessary {
namespace {

constexpr int AttemptsAtALevel = 3;
constexpr double LookInterval = 0.25;

} // namespace

void Require(bool condition, const std::string& complaint) {
    if (!condition)
        throw DriverError(complaint);
}

// 37 shares no factor with the 672 hours of four weeks, so 672 seeds in a row start at 672
// different hours: seed 1 starts 37 hours on, seed 20 at 740 - 672 = 68.
Player::Player(std::filesystem::path folder, std::uint64_t seed) : _options{std::move(folder), seed} {
    // Seeds start on different days, so that between them they meet every weekly window and scheduled event.
    _options.Now += std::chrono::hours(seed * 37 % (24 * 28));
}

Driver& Player::Launch(double secondsLater) {
    // Before the clock is moved, since quitting overwrites Now with the old game's time. A
    // negative secondsLater sets the clock back from there.
    Quit();
    _options.Now += std::chrono::round<Engine::Clock::Duration>(std::chrono::duration<double>(secondsLater));
    _driver = std::make_unique<Driver>(_options);
    auto& views = _driver->Get<Plinthos::IViewManager>();
    // Added before the caller boots the game, so that the views of the loading are seen too. The
    // handlers hold this, so the player must stay where it is while the driver lives.
    views.ViewOpened.Add({}, [this](const std::string&, const std::string& viewName, const Plinthos::Payload& payload) {
        _seen.insert(viewName);
        if (const auto tutorial = std::dynamic_pointer_cast<Tutorial>(payload))
            _tutorials.insert(tutorial->Id);
    });
    views.SubviewBuilt.Add({}, [this](const std::string& viewName, const auto&) { _seen.insert(viewName); });
    // The driver already has its seed, so only the next launch rolls differently.
    ++_options.Seed;
    return *_driver;
}

Driver& Player::LaunchAtLevel(int level) {
    Driver& driver = Launch();
    driver.Do(fmt::format("set LEVEL_KEY {}", level));
    driver.Do(fmt::format("set LEVEL_SUM_KEY {}", level));
    driver.Boot();
    return driver;
}

std::optional<std::string> Player::Quit() {
    if (!_driver)
        return std::nullopt;
    std::optional<std::string> warning = _driver->Quit();
    // The clock belongs to the driver, so it is read before the reset.
    _options.Now = _driver->GetClock().UtcNow();
    _driver.reset();
    return warning;
}

bool Player::PlayLevel(std::string_view aim, Pause pause, bool reachesForABoost) {
    StartLevel();
    if (pause != Pause::None && TakeAPause(pause))
        StartLevel();
    if (reachesForABoost)
        ReachForABoost();
    const bool isWon = _driver->Do(fmt::format("play {}", aim))["result"] == "won";
    _driver->Do(_joins ? "ready join" : "ready");
    return isWon;
}

void Player::StartLevel() {
    _driver->Do(_joins ? "ready join" : "ready");
    RequireAvatarKept();
    // A level under way has already taken its life, so only a new one may have to wait.
    if (!IsPlaying(*_driver) && !_driver->Get<ILivesService>().IsEnoughLiveForPlay())
        WaitForLives();
    else if (IsOnMainScreen(*_driver) && TapPlay())
        ReadWinRushInfo();
    _driver->Do("start");
}

void Player::WinALevel() {
    for (int attempt = 0; attempt < AttemptsAtALevel; ++attempt)
        if (PlayLevel())
            return;
    throw DriverError("the level could not be won");
}

// The lives are known once the game has loaded, and a level that is being played holds the life that it took.
bool Player::LoseAllLives() {
    _driver->Do(_joins ? "ready join" : "ready");
    const ILivesModel& lives = _driver->Get<ILivesModel>();
    if (lives.InfinityLivesMode().Value())
        return false;
    // One round more than the maximum, for the life that a level under way holds: with a maximum
    // of 5, at most six levels are lost.
    for (int loss = 0; loss <= lives.MaxLives() && (IsPlaying(*_driver) || lives.Lives().Value() > 0); ++loss)
        PlayLevel("idle");
    return !IsPlaying(*_driver) && lives.Lives().Value() == 0;
}

// The condition is looked at before the time, so it can hold even with 0 seconds; 1 second gives
// five looks and four runs between them.
bool Player::WaitFor(const std::function<bool()>& condition, double seconds) {
    for (double waited = 0; !condition(); waited += LookInterval) {
        if (waited >= seconds)
            return false;
        _driver->Run(LookInterval);
    }
    return true;
}

bool Player::CanTap(std::string_view path) {
    return std::ranges::any_of(MatchUi(_driver->GetWorld(), path),
                               [](const UiNode& ui) { return FindTapPoint(*ui.Node).has_value(); });
}

void Player::Tap(std::string_view path) {
    _driver->Do(fmt::format("tap {}", path));
}

// All of them, since an error is often followed by the exception that explains it.
void Player::RequireCleanLog(const std::function<bool(const LogEntry&)>& isExcused) {
    std::string errors;
    for (const LogEntry& entry : _driver->TakeLog())
        if (Helmsa::IsFault(entry.Level) && !(isExcused && isExcused(entry)))
            errors += (errors.empty() ? "" : " | ") + entry.Text;
    Require(errors.empty(), "logged: " + errors);
}

} // namespace Corvantis::Tessary
