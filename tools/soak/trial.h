// A trial is one attempt to break the game. It replays from its seed, and throws what went wrong.
#pragma once

#include "drive/driver.h"

#include <functional>
#include <set>

namespace Corvantis::Tessary {

/// Thousands of careless actions from some level on, with a clean log.
void MonkeyTrial(std::uint64_t seed);
/// Killed in the middle of a frame, the game starts again with all that it had shown. Odd seeds kill it during a
/// salvage instead.
void KillTrial(std::uint64_t seed);
/// A damaged player.db is salvaged at a start that is killed at one of its writes, renames or syncs, and the next
/// start finds all that the veteran had.
void KillDuringASalvageTrial(std::uint64_t seed);
/// One file, stored value or answer of the host is damaged, and a level can still be won. Seeds count through them.
void DamageTrial(std::uint64_t seed);
/// A full disk, a wild clock or another time zone loses nothing and pays nothing twice.
void WeatherTrial(std::uint64_t seed);
/// The device's date goes back and forth between starts: no more daily gifts than real days allow, no timed window
/// longer than what was left of it, and nothing that waits past its period.
void ClockTrial(std::uint64_t seed);
/// The lessons of a level from 19 to 60 on a first start, each met in a way of the player's, leave the level free to
/// play.
void LessonTrial(std::uint64_t seed);
/// A new player's first hundred levels, over some weeks.
void CareerTrial(std::uint64_t seed);
/// A small disk fills and frees around purchases, wins and quits, and nothing paid for or earned is lost, and nothing
/// is paid twice. `size` is the file system's, as tmpfs takes it.
void DiskTrial(std::uint64_t seed, const std::string& size);

/// What a player does in the middle of a level besides playing it.
enum class Pause { None, Resume, QuitAndRestart };

/// A player of a trial: a data folder that outlasts the runs of the game on it.
class Player {
public:
    Player(std::filesystem::path folder, std::uint64_t seed);

    /// A new run of the game, not yet booted, that much later than the last one ended.
    Driver& Launch(double secondsLater = 0);
    /// Launches a player who has come as far as that level, and boots.
    Driver& LaunchAtLevel(int level);
    /// Answers the warning that the player read, when the game could not save all.
    std::optional<std::string> Quit();
    /// From now on the player takes up every contest that invites them, where others decline.
    void JoinContests() { _joins = true; }

    /// From wherever the player is, through one level and its popups to the next thing to do. Waits for a life first.
    /// A pause comes once the level lets the player reach its button, and a level that was given up is started again.
    /// A player who reaches for a boost does so once the level has settled, before it is played out.
    bool PlayLevel(std::string_view aim = "win", Pause pause = Pause::None, bool reachesForABoost = false);
    void WinALevel();
    /// Loses levels until the lives are out, as on a bad day, so that the next start finds none. False when they are
    /// infinite for now, or come back too soon.
    bool LoseAllLives();
    bool HasGivenUpALevel() const { return _hasGivenUp; }
    bool HasBeenOfferedABoost() const { return _hasBeenOfferedABoost; }

    // Each starts from the main screen, and answers false at once when the player is not there.
    /// Flips a sound switch and chooses another background, having found the choices of the time before kept.
    bool ChangeSettings();
    /// Opens the window of a running contest, reads its rules and closes it again: the contests whose rules are new to
    /// the player first, and now and then one again. A window that offers a prize in their place is left to `ready`.
    bool ReadContestRules();
    /// Opens the leaderboards tab, finds rows or the reason why there are none, and goes back to the lobby.
    bool LookAtLeaderboards();
    /// Chooses another avatar in the profile and saves it, having found the one chosen the time before kept.
    bool ChooseAnAvatar();
    /// Taps a chest or a collectables challenge in the lobby and reads what its popup says of the progress: the
    /// popups that are new to the player first, and now and then one again.
    bool ReadProgressInfo();
    /// Opens the window of a running Color Blast and taps a colour whose hammers are out, finds the popup that says so
    /// and closes it, and closes the window with no hammer spent. False when there is no such colour.
    bool TryAnEmptyHammer();
    /// Enters the arch and repairs the cheapest piece that the hammers pay for, the hammers going down by its price;
    /// with none of them affordable, taps one all the same and finds the popup that says how many hammers are missing.
    /// Back in the lobby, by the screen's ways out, either way. Answers whether the popup was met.
    bool RepairAtTheArch();
    /// Throws the errors and exceptions logged since the last call, but for those that the trial excuses.
    void RequireCleanLog(const std::function<bool(const LogEntry&)>& isExcused = {});

    Driver& Game() { return *_driver; }
    /// Every view that has been opened on a layer or built within another, and the pages of the main screen that the
    /// player has looked at, by the names of their views.
    const std::set<std::string>& Seen() const { return _seen; }
    /// The ids of every tutorial that has begun.
    const std::set<std::string>& Tutorials() const { return _tutorials; }

private:
    struct Choices {
        bool IsSoundOn;
        bool IsMusicOn;
        std::string BackgroundId;
    };

    void StartLevel();
    /// On the main screen: the avatar chosen last is the profile's, and the lobby's header shows it.
    void RequireAvatarKept();
    /// With no lives, taps play all the same, closes the popup that says so and waits for the lives to come back.
    void WaitForLives();
    /// From the main screen to the popup before a level, which the player looks over while it comes to rest and its
    /// lessons end. Answers whether its play button can be tapped then.
    bool TapPlay();
    /// Where the popup before a level shows the win streak, reads its rules and comes back: the first time, and now and
    /// then again.
    bool ReadWinRushInfo();
    /// True when the player gave the level up.
    bool TakeAPause(Pause pause);
    /// Waits while the level opens and its lessons end, until the player can reach the pause button. False when the
    /// level ended first.
    bool AwaitTheHud();
    /// Taps a boost of the panel that acts at any moment: the one with the fewest left, or any once an empty one has
    /// been offered. One in stock is spent; one that is out offers a pack, which the player reads over and declines,
    /// unless it is free, and then finds the level as it was.
    bool ReachForABoost();
    /// Lets the game run while something should hold the level's countdown, and requires that it held.
    void RequireTheCountdownHeld(double seconds, std::string_view under);
    /// Polls as the eye does, not every frame: a look at the UI is a walk over all of it.
    bool WaitFor(const std::function<bool()>& condition, double seconds = Driver::DefaultPatience);
    bool CanTap(std::string_view path);
    void Tap(std::string_view path);
    void ChooseABackground();

    DriverOptions _options;
    std::set<std::string> _seen;
    std::set<std::string> _tutorials;
    std::set<std::string> _rulesRead;
    std::set<std::string> _infosRead;
    bool _hasBeenOfferedABoost = false;
    std::optional<std::string> _avatarId;
    std::optional<Choices> _choices;
    bool _joins = false;
    bool _hasGivenUp = false;
    std::unique_ptr<Driver> _driver;
};

void Require(bool condition, const std::string& complaint);

} // namespace Corvantis::Tessary
