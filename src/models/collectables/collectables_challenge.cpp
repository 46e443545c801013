// The schedule of a collectables challenge and its chests. The gem and the coins challenge differ only in their names.
#include "models/collectables/collectables_challenge.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/challenge_events.h"
#include "core/config/collectables_config.h"
#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "engine/scene/random.h"
#include "helmsa/logger.h"
#include "models/items/special_items.h"
#include "models/levels/levels.h"
#include "models/rewards/rewards.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <chrono>

namespace Corvantis::Tessary {
namespace {

using Helmsa::IBindable;
using Helmsa::Mutable;

constexpr int DaysPerWeek = 7;
constexpr Ticks TicksPerWeek = DaysPerWeek * TicksPerDay;
/// Analytics knows a small, a medium and a large chest.
constexpr int ReportedLevels = 3;

struct ChallengeNames {
    const char* KeysPrefix;
    ItemLesson::Rank LessonRank;
    const char* ItemTutorial;
    const char* LessonText;
    const char* FirstLookTutorial;
    AnalyticsEvent (*Collected)(int level, float hoursFromStart, int weekNumber);
};

constexpr ChallengeNames Gem{"GEM",
                             ItemLesson::Rank::GemChallenge,
                             "GemChallengeTutorial",
                             "TUTORIAL_GEM_CHALLENGE",
                             GemChallengeFirstLook,
                             Events::GemChallengeCollected};
constexpr ChallengeNames Coins{"COINS",
                               ItemLesson::Rank::CoinsChallenge,
                               "CoinsChallengeTutorial",
                               "TUTORIAL_COIN_CHALLENGE",
                               CoinsChallengeFirstLook,
                               Events::CoinsChallengeCollected};

/// The first seven days of a year are its week 1.
int WeekOfYear(DateTime time) {
    using namespace std::chrono;
    const sys_days today(days((time.Timestamp - UnixEpochTicks) / TicksPerDay));
    const sys_days newYear = year_month_day(today).year() / January / 1;
    return static_cast<int>((today - newYear).count()) / DaysPerWeek + 1;
}

template <class Contract, class Config, const ChallengeNames& Names>
class CollectablesChallenge final : public Contract, public Helmsa::Owner {
public:
    CollectablesChallenge(ConfigSection<Config>& config, ITimeManager& time, IStorageModel& storage,
                          ILevelModel& levels, ISpecialItemsService& specialItems, IRewardsService& rewards,
                          IAnalyticsService& analytics, ITutorialsService& tutorials, Engine::Random& random)
        : _config(config), _time(time), _storage(storage), _levels(levels), _specialItems(specialItems),
          _rewards(rewards), _analytics(analytics), _tutorials(tutorials), _random(random) {
        for (const char* tutorial : {Names.ItemTutorial, Names.FirstLookTutorial})
            tutorials.AddCondition(tutorial, [this] { return _isAvailable.Value(); });
        tutorials.AddItemLesson({Names.LessonRank, Names.ItemTutorial, Names.LessonText, [this] { return _item; }});
    }

    IBindable<bool> IsAvailable() const override { return _isAvailable; }
    IBindable<bool> Completed() const override { return _isCompleted; }
    IBindable<std::optional<Ticks>> EndTimestampUtc() const override { return _end; }
    const std::string& RequiredItem() const override { return _item; }
    IBindable<int> CurrentProgress() const override { return _progress; }
    IBindable<int> RequiredProgress() const override { return _requiredProgress; }
    int LastSeenProgress() const override { return _lastSeenProgress; }
    void UpdateLastSeenProgress() override { _lastSeenProgress = _progress.Value(); }

    void InitData() override {
        if (!_config->Enabled)
            return;
        _item = _config->RequiredItem;
        _specialItems.UpdateSpecialItemWinCallback(_item, [this](int count) { CountItems(count); });
        _levels.CurrentLevel().Bind(this, &CollectablesChallenge::OnLevelChanged);
    }

    std::optional<ItemCount> GetItemsToCreate() override {
        const std::optional<int> count = this->IsCollecting() ? DrawCount() : std::nullopt;
        if (!count)
            return std::nullopt;
        const bool needsOneToExplain = _tutorials.IsCanStartTutorial(Names.ItemTutorial);
        return ItemCount{_item, needsOneToExplain ? std::max(*count, 1) : *count};
    }

    void CountItems(int collectedItemsCount) override {
        if (!_isAvailable.Value())
            return Helmsa::Logger::LogError("Can not count items while feature is not active");
        const int progress = _progress.Value() + collectedItemsCount;
        _storage.SaveInt(_progressKey, progress);
        _progress.SetValue(progress);
    }

    std::optional<std::vector<Reward>> TryCompleteLevel() override {
        if (!this->CanCompleteLevel())
            return std::nullopt;
        const int level = StoredLevel();
        const std::vector<Reward> rewards = GetRandomRewardsFromSet(_config->RewardSets.at(level), _random);
        _storage.SaveInt(_levelKey, level + 1);
        if (!IsPastLastLevel(level + 1))
            _storage.SaveInt(_progressKey, _progress.Value() - _requiredProgress.Value());
        LoadLevel();

        for (const Reward& reward : rewards)
            _rewards.CollectReward(reward);
        ReportChest(level);
        return rewards;
    }

private:
    void OnLevelChanged(const LevelTuplePtr& level) {
        _isUnlocked = level && level->LevelCorrectNumber >= _config->MinLevel;
        if (_isUnlocked && !_period) {
            const Ticks sinceFirst = _time.CurrentTimestampUtc().Value() - FirstPeriodStart();
            AwaitWindow(Repeats() ? static_cast<int>(sinceFirst / PeriodLength()) : 0);
        }
        UpdateAvailability();
    }

    // Windows that have already passed start and end from inside `AddCallback`.
    void AwaitWindow(int period) {
        _period = period;
        _time.AddCallback(WindowStart(), this, &CollectablesChallenge::StartChallenge);
    }

    void StartChallenge() {
        if (_storage.LoadInt(_periodKey, -1) != *_period) {
            _storage.SaveInt(_periodKey, *_period);
            _storage.SaveInt(_levelKey, 0);
            _storage.SaveInt(_progressKey, 0);
        }
        LoadLevel();
        const Ticks end = WindowStart() + _config->HoursDuration * TicksPerHour;
        if (_time.CurrentTimestampUtc().Value() < end)
            SetEndTime(end);
        _time.AddCallback(end, this, &CollectablesChallenge::EndChallenge);
    }

    void EndChallenge() {
        SetEndTime(std::nullopt);
        if (Repeats())
            AwaitWindow(*_period + 1);
    }

    void SetEndTime(std::optional<Ticks> end) {
        _end.SetValue(end);
        UpdateAvailability();
    }

    void UpdateAvailability() { _isAvailable.SetValue(_isUnlocked && _end.Value()); }

    /// Takes up the stored chest, with a progress that is no news to the player.
    void LoadLevel() {
        const int level = StoredLevel();
        const bool isCompleted = IsPastLastLevel(level);
        _isCompleted.SetValue(isCompleted);
        _progress.SetValue(isCompleted ? 0 : _storage.LoadInt(_progressKey));
        _requiredProgress.SetValue(isCompleted ? 0 : _config->RequiredItems.at(level));
        UpdateLastSeenProgress();
    }

    // A damaged store can hold a chest below the first, which is taken as the first.
    int StoredLevel() const { return std::max(0, _storage.LoadInt(_levelKey)); }

    bool IsPastLastLevel(int level) const {
        return level >= std::min(std::ssize(_config->RequiredItems), std::ssize(_config->RewardSets));
    }

    /// None when the draw falls beyond all the chances.
    std::optional<int> DrawCount() {
        const auto& counts = _config->RequiredItemsLevelCounts;
        const auto& chances = _config->RequiredItemsLevelCountChances;
        const float draw = _random.Value();
        float sum = 0;
        for (std::size_t i = 0; i < std::min(counts.size(), chances.size()); ++i) {
            sum += chances[i];
            if (draw < sum)
                return counts[i];
        }
        return std::nullopt;
    }

    void ReportChest(int level) {
        if (level >= ReportedLevels)
            return;
        const Ticks elapsed = _time.CurrentTimestampUtc().Value() - WindowStart();
        const float hours = static_cast<float>(elapsed) / static_cast<float>(TicksPerHour);
        _analytics.FireEvent(Names.Collected(level, hours, WeekOfYear(_time.NowLocal())));
    }

    bool Repeats() const { return _config->RepeatWeeks > 0; }
    Ticks PeriodLength() const { return _config->RepeatWeeks * TicksPerWeek; }
    Ticks WindowStart() const {
        return FirstPeriodStart() + *_period * PeriodLength() + _config->StartDay * TicksPerDay;
    }

    Ticks FirstPeriodStart() const {
        return DateTime::FromDate(2000, 1, 1).Timestamp + _config->StartWeek * TicksPerWeek;
    }

    ConfigSection<Config>& _config;
    ITimeManager& _time;
    IStorageModel& _storage;
    ILevelModel& _levels;
    ISpecialItemsService& _specialItems;
    IRewardsService& _rewards;
    IAnalyticsService& _analytics;
    ITutorialsService& _tutorials;
    Engine::Random& _random;

    const std::string _periodKey = Names.KeysPrefix + std::string("_COLLECTABLES_CHALLENGE_ID");
    const std::string _levelKey = Names.KeysPrefix + std::string("_COLLECTABLES_CHALLENGE_LEVEL");
    const std::string _progressKey = Names.KeysPrefix + std::string("_COLLECTABLES_CHALLENGE_PROGRESS");

    std::string _item;
    bool _isUnlocked = false;
    /// Of the window that runs or comes next; none until the challenge unlocks.
    std::optional<int> _period;
    Mutable<std::optional<Ticks>> _end;
    Mutable<bool> _isAvailable;
    Mutable<bool> _isCompleted;
    Mutable<int> _progress;
    Mutable<int> _requiredProgress;
    int _lastSeenProgress = 0;
};

using GemChallengeService = CollectablesChallenge<IGemChallengeService, GemChallengeConfig, Gem>;
using CoinsChallengeService = CollectablesChallenge<ICoinsChallengeService, CoinsChallengeConfig, Coins>;

} // namespace

void InstallCollectablesChallenges(Plinthos::Installer& installer) {
    installer.FastBind<GemChallengeService, IGemChallengeService>();
    installer.FastBind<CoinsChallengeService, ICoinsChallengeService>();
}

} // namespace Corvantis::Tessary
