// Eases a level that keeps being lost, and sorts the player into a group by how fast they solved the first levels.
#include "models/difficulty/difficulty.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/level_events.h"
#include "core/config/levels_config.h"
#include "core/history/sessions_history.h"
#include "core/storage/storage_model.h"
#include "helmsa/logger.h"
#include "models/levels/levels.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

// Both keys name stored values. Renaming either one loses the choice of players who already have a
// group.
constexpr const char* GroupSelectedKey = "difficulty_group_selected";
constexpr const char* GroupKey = "difficulty_group_id";
constexpr const char* SegmentProperty = "user_segment";

// Gives two separate answers: the level's variant, worked out afresh from its losses at every
// call, and the multiplier of the player's group, which is kept in storage.
class LevelDifficultyService final : public ILevelDifficultyService, public Helmsa::Owner {
public:
    LevelDifficultyService(IDifficultyGroupsConfigModel& config, ILevelModel& levels, ISessionsHistoryService& history,
                           IStorageModel& storage, IAnalyticsService& analytics)
        : _config(config), _levels(levels), _history(history), _storage(storage), _analytics(analytics) {
        // The segment is reported from this callback because the property can be set once
        // analytics is ready.
        _analytics.OnInit(this, [this] { ReportSegment(); });
    }

    int GetGlobalDifficulty() const override {
        const LevelTuplePtr level = _levels.CurrentLevel().Value();
        if (!level) {
            Helmsa::Logger::LogWarning("Trying to get level difficulty without active level!");
            return 0;
        }

        // Counts the lost games in the history of this level, whether or not they came in a row.
        const auto losses =
            std::ranges::count(_history.GetGameData(level->LevelCorrectNumber), false, &GameData::Result);
        // Starts at the last variant and steps down while the losses reach that variant's
        // `SwitchCount`. With a count of 3, two losses leave the result at 1 and the third makes
        // it 0. A count below 1 turns the step off. Variant 0 has nothing below it, so its own
        // count is not read.
        int difficulty = GlobalDifficultiesCount - 1;
        for (; difficulty > 0; --difficulty) {
            const int switchCount = level->GetLevelByGlobalDifficulty(difficulty).SwitchCount;
            if (switchCount < 1 || losses < switchCount)
                break;
        }
        return difficulty;
    }

    float GetDifficultyMultiplier() override {
        // Until the tracked levels are passed there is no group, and the configured default
        // applies.
        if (!_storage.LoadBool(GroupSelectedKey)) {
            if (!HasPassedTrackedLevels())
                return _config->UnselectedGroupDifficulty;
            ChooseGroup();
        }
        // A newer configuration may list fewer groups than the one under which the choice was stored.
        const auto group = static_cast<std::size_t>(_storage.LoadInt(GroupKey));
        // A negative stored number turns into a huge one in the cast to `size_t`, and so falls
        // back to the default too.
        return group < _config->Groups.size() ? _config->Groups[group].Difficulty : _config->UnselectedGroupDifficulty;
    }

private:
    bool HasPassedTrackedLevels() const {
        const LevelTuplePtr level = _levels.CurrentLevel().Value();
        return level && level->LevelCorrectNumber > _config->LevelToEndSolvingTrack;
    }

    void ReportSegment() {
        if (HasPassedTrackedLevels())
            ChooseGroup();
        else
            _analytics.SetProperty(SegmentProperty, "-1");
    }

    // The group is the place of the last threshold below the time. It is read back by position, so the configuration
    // must list its groups in rising order.
    void ChooseGroup() {
        // With thresholds 0, 100 and 300, a time of 150 seconds has two below it and gives group
        // 1. Exactly 100 has one below it and gives group 0. A time of 0 has none, and `max` lifts
        // the -1 to 0.
        const double seconds = TrackedSolvingTime();
        const auto thresholdsBelow = std::ranges::count_if(
            _config->Groups, [&](const DifficultyGroupConfig& group) { return group.SolvingThreshold < seconds; });
        const int group = std::max(0, static_cast<int>(thresholdsBelow) - 1);

        _storage.SaveInt(GroupKey, group);
        _analytics.FireEvent(Events::SegmentSetGroupNum(group));
        _analytics.SetProperty(SegmentProperty, std::to_string(group));
        // Saved after the group itself, so that the flag does not vouch for a number not yet
        // written.
        _storage.SaveBool(GroupSelectedKey, true);
    }

    // Adds up the first game of each tracked level, both ends included. A level without a game, or
    // a game without a time, adds nothing and so makes the player look faster.
    double TrackedSolvingTime() const {
        double seconds = 0;
        for (int level = _config->LevelFromStartSolvingTrack; level <= _config->LevelToEndSolvingTrack; ++level) {
            if (const std::optional<GameData> game = _history.GetFirstGameData(level))
                seconds += game->SpentTime().value_or(0);
        }
        return seconds;
    }

    IDifficultyGroupsConfigModel& _config;
    ILevelModel& _levels;
    ISessionsHistoryService& _history;
    IStorageModel& _storage;
    IAnalyticsService& _analytics;
};

} // namespace

void InstallDifficulty(Plinthos::Installer& installer) {
    // Built at the start, since the constructor sets up the segment report; otherwise that would
    // wait until something asked for a difficulty.
    installer.FastBind<LevelDifficultyService, ILevelDifficultyService>().Eager();
}

} // namespace Corvantis::Tessary
