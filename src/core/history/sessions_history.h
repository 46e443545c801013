// The record of every level played, launch by launch.
#pragma once

#include "core/time/date_time.h"

#include <optional>
#include <vector>

namespace Corvantis::Tessary {

struct GameData {
    static constexpr float NoTime = -1;

    /// The level's shown number.
    int LevelId = 0;
    Ticks StartTime = 0;
    float SpentTimeInSecs = NoTime;
    /// True for a win.
    bool Result = false;

    std::optional<float> SpentTime() const {
        return SpentTimeInSecs > 0 ? std::optional(SpentTimeInSecs) : std::nullopt;
    }

    void Keys(auto& key) {
        key("levelId", LevelId);
        key("startTime", StartTime);
        key("spentTimeInSecs", SpentTimeInSecs);
        key("result", Result);
    }
};

/// One launch of the game.
struct SessionData {
    Ticks LaunchTime = 0;
    /// In the order in which they ended.
    std::vector<GameData> Games;

    DateTime Date() const { return DateTime{LaunchTime}.Date(); }
    int GetWinsCount() const;
    int GetLoseCount() const;
    bool IsContainsWinInRow(int row) const;

    void Keys(auto& key) {
        key("_date", LaunchTime);
        key("games", Games);
    }
};

class ISessionsHistoryService {
public:
    virtual ~ISessionsHistoryService() = default;

    /// Reads the file and adds the record of this launch.
    virtual void Initialize() = 0;

    /// A game that is still open counts as lost.
    virtual void BeginGame(int levelNumber) = 0;
    /// Does nothing when no game is open.
    virtual void EndGame(bool isWin, float spentTime) = 0;

    virtual const SessionData& GetCurrentSession() const = 0;
    virtual std::optional<GameData> GetFirstGameData(int levelId) const = 0;
    /// Oldest first.
    virtual std::vector<GameData> GetGameData(int levelId) const = 0;

    /// Counts a defeat. The count starts at 0 in every launch.
    virtual void LoseGame() = 0;
    virtual int DefeatCount() const = 0;
    virtual void ResetDefeatCount() = 0;
};

} // namespace Corvantis::Tessary
