// The plane rush's file. With none of its three flags set, a rush is running or waits to be claimed.
#pragma once

#include "core/time/date_time.h"

#include <string>
#include <vector>

namespace Corvantis::Tessary {

struct PlaneState {
    std::string Name;
    int TicketsCount = 0;
    int Place = 0;

    void Keys(auto& key) {
        key("Name", Name);
        key("TicketsCount", TicketsCount);
        key("Place", Place);
    }
};

struct PlaneRushStateModel {
    bool IsAvailable = true;
    /// The pause runs, since `FinishedTime`.
    bool WasFinished = false;
    bool IsReadyToStart = false;
    Ticks RushStartTime = 0;
    Ticks RushEndTime = 0;
    Ticks LastGameTime = 0;
    Ticks FinishedTime = 0;
    int WinStreak = 0;
    std::vector<PlaneState> Enemies;
    PlaneState Player;

    void Keys(auto& key) {
        key("IsAvailable", IsAvailable);
        key("WasFinished", WasFinished);
        key("IsReadyToStart", IsReadyToStart);
        key("RushStartTime", RushStartTime);
        key("RushEndTime", RushEndTime);
        key("LastGameTime", LastGameTime);
        key("FinishedTime", FinishedTime);
        key("WinStreak", WinStreak);
        key("Enemies", Enemies);
        key("Player", Player);
    }
};

} // namespace Corvantis::Tessary
