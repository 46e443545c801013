// A trial is one attempt to break the game. It replays from its seed, and throws what went wrong.
#pragma once

#include "drive/driver.h"

#include <functional>
#include <set>

namespace Corvantis::Tessary {

/// Thousands of careless actions from some level on, with a clean log.
void MonkeyTrial(std::uint64_t seed);
/// Killed in the middle of a frame, the game starts again with all that it had shown.
void KillTrial(std::uint64_t seed);
/// One file, stored value or answer of the host is damaged, and a level can still be won. Seeds count through them.
void DamageTrial(std::uint64_t seed);
/// A full disk, a wild clock or another time zone loses nothing and pays nothing twice.
void WeatherTrial(std::uint64_t seed);
/// A new player's first hundred levels, over some weeks.
void CareerTrial(std::uint64_t seed);

/// A player of a trial: a data folder that outlasts the runs of the game on it.
class Player {
public:
    Player(std::filesystem::path folder, std::uint64_t seed);

    /// A new run of the game, not yet booted, that much later than the last one ended.
    Driver& Launch(double secondsLater = 0);
    /// Launches a player who has come as far as that level, and boots.
    Driver& LaunchAtLevel(int level);
    void Quit();
    /// From now on the player takes up every contest that invites them, where others decline.
    void JoinContests() { _joins = true; }

    /// From wherever the player is, through one level and its popups to the next thing to do. Waits for a life first.
    bool PlayLevel(std::string_view aim = "win");
    void WinALevel();
    /// Throws the errors and exceptions logged since the last call, but for those that the trial excuses.
    void RequireCleanLog(const std::function<bool(const LogEntry&)>& isExcused = {});

    Driver& Game() { return *_driver; }
    /// Every view that has been opened.
    const std::set<std::string>& Seen() const { return _seen; }

private:
    DriverOptions _options;
    std::set<std::string> _seen;
    bool _joins = false;
    std::unique_ptr<Driver> _driver;
};

void Require(bool condition, const std::string& complaint);

} // namespace Corvantis::Tessary
