// Keeps the play history in SessionHistory.json.
#include "core/history/sessions_history.h"

#include "core/storage/state_file.h"
#include "core/time/time_manager.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

// Records the games of each launch and writes the whole history whenever a game ends. Start-up
// loads the earlier launches and appends one for the current run; a begun game is then held apart
// until it ends and joins that last session. A game still open when the process stops is therefore
// not in the file, nor is a launch in which no game ended. The defeat count is independent of this
// and is not saved.
struct History {
    /// Oldest first; the last is this launch.
    std::vector<SessionData> Sessions;

    void Keys(auto& key) { key("_array", Sessions); }
};

class SessionsHistoryService final : public ISessionsHistoryService {
public:
    SessionsHistoryService(ITimeManager& time, Engine::DataFolder& folder)
        : _time(time), _file(folder, "SessionHistory.json") {}

    void Initialize() override {
        // Replaces everything in memory, so it belongs before the first game. If nothing loads,
        // the history is briefly empty, and the next line restores the rule that a current session
        // exists.
        _history = _file.Load().value_or(History{});
        _history.Sessions.push_back({.LaunchTime = _time.NowUtc().Timestamp});
    }

    void BeginGame(int levelNumber) override {
        // A game left open is closed as not won, without a time: beginning level 6 while level 5
        // is open files level 5 first. With none open this does nothing.
        EndGame(false, GameData::NoTime);
        _openGame = GameData{.LevelId = levelNumber, .StartTime = _time.NowUtc().Timestamp};
    }

    void EndGame(bool isWin, float spentTime) override {
        if (!_openGame)
            return;
        _openGame->Result = isWin;
        _openGame->SpentTimeInSecs = spentTime;
        // Takes the game and clears the slot in one step, so a second EndGame returns early and no
        // game is filed twice.
        _history.Sessions.back().Games.push_back(*std::exchange(_openGame, std::nullopt));
        _file.Save(_history);
    }

    // Refers into the vector; do not keep it across Initialize, which replaces the sessions.
    const SessionData& GetCurrentSession() const override { return _history.Sessions.back(); }

    std::optional<GameData> GetFirstGameData(int levelId) const override {
        const std::vector<GameData> games = GetGameData(levelId);
        // The earliest finished game of the level, as sessions and their games are kept in the
        // order they were added. An open game is not considered.
        return games.empty() ? std::nullopt : std::optional(games.front());
    }

    std::vector<GameData> GetGameData(int levelId) const override {
        std::vector<GameData> games;
        for (const SessionData& session : _history.Sessions)
            std::ranges::copy_if(session.Games, std::back_inserter(games),
                                 [&](const GameData& game) { return game.LevelId == levelId; });
        return games;
    }

    // Separate from EndGame, which does not raise this count even for a loss.
    void LoseGame() override { ++_defeatCount; }
    int DefeatCount() const override { return _defeatCount; }
    void ResetDefeatCount() override { _defeatCount = 0; }

private:
    ITimeManager& _time;
    StateFile<History> _file;
    /// Never without a current launch, even before `Initialize`.
    History _history{{SessionData{}}};
    std::optional<GameData> _openGame;
    int _defeatCount = 0;
};

} // namespace

int SessionData::GetWinsCount() const {
    return static_cast<int>(std::ranges::count(Games, true, &GameData::Result));
}

int SessionData::GetLoseCount() const {
    // Abandoned games count as lost too: 5 games with 3 wins give 2.
    return static_cast<int>(Games.size()) - GetWinsCount();
}

bool SessionData::IsContainsWinInRow(int row) const {
    // A row of 0 or less holds even without games. Win, loss, win, win contains a row of 2 but not
    // of 3.
    return row <= 0 || !std::ranges::search_n(Games, row, true, {}, &GameData::Result).empty();
}

void InstallSessionsHistory(Plinthos::Installer& installer) {
    installer.FastBind<SessionsHistoryService, ISessionsHistoryService>();
}

} // namespace Corvantis::Tessary
