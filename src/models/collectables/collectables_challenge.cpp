// The schedule of a collectables challenge and its chests. The gem and the coins challenge differ only in their names.
#include "models/collectables/collectables_challenge.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/challenge_events.h"
#include "core/config/collectables_config.h"
#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "engine/scene/random.h"
#include "helmsa/logger.h"
#include "models/collectables/collectables_model.h"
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

// Runs a challenge as a chain of timed windows in which collected items fill one chest after
// another. InitData turns it on and follows the level; the first unlock calls AwaitWindow, which
// leads to StartChallenge, then EndChallenge, and back to AwaitWindow when the challenge repeats.
// Period, chest and progress are kept in storage so that a restart resumes the same window, and
// the model publishes them. Storage is written first and the model is brought in line after it.
constexpr int DaysPerWeek = 7;
constexpr Ticks TicksPerWeek = DaysPerWeek * TicksPerDay;
/// Analytics knows a small, a medium and a large chest.
constexpr int ReportedLevels = 3;

struct ChallengeNames {
    // Begins each storage key, so two challenges with the same prefix would overwrite each other's
    // progress.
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
    // The division drops the time of day, leaving whole days since 1970.
    const sys_days today(days((time.Timestamp - UnixEpochTicks) / TicksPerDay));
    const sys_days newYear = year_month_day(today).year() / January / 1;
    // 8 January is 7 days after New Year, and 7 / 7 + 1 gives week 2. The last day of a year falls
    // in week 53.
    return static_cast<int>((today - newYear).count()) / DaysPerWeek + 1;
}

// The names are a template argument, so each challenge is a class of its own, with its own
// contract and configuration type.
template <class Contract, class Config, const ChallengeNames& Names>
class CollectablesChallenge final : public Contract, public Helmsa::Owner {
public:
    CollectablesChallenge(ConfigSection<Config>& config, ITimeManager& time, IStorageModel& storage,
                          ILevelModel& levels, ISpecialItemsService& specialItems, IRewardsService& rewards,
                          IAnalyticsService& analytics, ITutorialsService& tutorials, Engine::Random& random)
        : _config(config), _time(time), _storage(storage), _levels(levels), _specialItems(specialItems),
          _rewards(rewards), _analytics(analytics), _tutorials(tutorials), _random(random) {
        // The conditions read the model when they are asked, so they follow the windows as these
        // open and close.
        for (const char* tutorial : {Names.ItemTutorial, Names.FirstLookTutorial})
            tutorials.AddCondition(tutorial, [this] { return _model.IsAvailable().Value(); });
        // The item is passed as a function because it is not known yet: InitData sets it after
        // construction.
        tutorials.AddItemLesson(
            {Names.LessonRank, Names.ItemTutorial, Names.LessonText, [this] { return _model.RequiredItem(); }});
    }

    IBindable<bool> Enabled() const override { return _model.Enabled(); }
    IBindable<bool> Locked() const override { return _model.Locked(); }
    IBindable<bool> Active() const override { return _model.Active(); }
    IBindable<bool> IsAvailable() const override { return _model.IsAvailable(); }
    IBindable<bool> Completed() const override { return _model.Completed(); }
    IBindable<std::optional<Ticks>> EndTimestampUtc() const override { return _model.EndTimestampUtc(); }
    IBindable<std::optional<Ticks>> StartTimestampUtc() const override { return _model.StartTimestampUtc(); }
    const std::string& RequiredItem() const override { return _model.RequiredItem(); }
    IBindable<int> CurrentProgress() const override { return _model.CurrentProgress(); }
    IBindable<int> RequiredProgress() const override { return _model.RequiredProgress(); }
    IBindable<int> LastSeenProgress() const override { return _model.LastSeenProgress(); }
    IBindable<bool> CanCompleteLevel() const override { return _model.CanCompleteLevel(); }
    void UpdateLastSeenProgress() override { _model.SetLastSeenProgress(_model.CurrentProgress().Value()); }

    // Off, the model keeps what it was made with: disabled, unlocked, and with no window.
    void InitData() override {
        if (!_config->Enabled)
            return;
        _model.SetRequiredItem(_config->RequiredItem);
        // The item is read back from the model, so it has to be set there first.
        _specialItems.UpdateSpecialItemWinCallback(_model.RequiredItem(), [this](int count) { CountItems(count); });
        _model.SetLocked(true);
        _model.SetEnabled(true);
        // Bound last, because an unlocked level can start a window, and that needs the item and
        // the callback in place.
        _levels.CurrentLevel().Bind(this, &CollectablesChallenge::OnLevelChanged);
    }

    std::optional<ItemCount> GetItemsToCreate() override {
        // `this->` is required: the name comes from a base class that is a template parameter, and
        // the compiler would not look there without it.
        const std::optional<int> count = this->IsCollecting() ? DrawCount() : std::nullopt;
        if (!count)
            return std::nullopt;
        const bool needsOneToExplain = _tutorials.IsCanStartTutorial(Names.ItemTutorial);
        // While the item tutorial can still start, a drawn 0 becomes 1 so that there is an item to
        // point at; a drawn 3 stays 3. A draw that gave no count has already returned.
        return ItemCount{_model.RequiredItem(), needsOneToExplain ? std::max(*count, 1) : *count};
    }

    void CountItems(int collectedItemsCount) override {
        if (!_model.IsAvailable().Value())
            return Helmsa::Logger::LogError("Can not count items while feature is not active");
        // The sum is not capped at what the chest needs; TryCompleteLevel carries the surplus
        // over.
        const int progress = _model.CurrentProgress().Value() + collectedItemsCount;
        _storage.SaveInt(_progressKey, progress);
        _model.SetProgress(progress);
    }

    std::optional<std::vector<Reward>> TryCompleteLevel() override {
        if (!_model.CanCompleteLevel().Value())
            return std::nullopt;
        const int level = StoredLevel();
        // Drawn before anything is saved, so a level without a reward set throws with the stored
        // chest unchanged.
        const std::vector<Reward> rewards = GetRandomRewardsFromSet(_config->RewardSets.at(level), _random);
        _storage.SaveInt(_levelKey, level + 1);
        // The surplus goes to the next chest: 12 items for a chest of 10 leave 2. The model still
        // describes the old chest here, so this must come before LoadLevel. After the last chest
        // there is nothing to carry to.
        if (!IsPastLastLevel(level + 1))
            _storage.SaveInt(_progressKey, _model.CurrentProgress().Value() - _model.RequiredProgress().Value());
        LoadLevel();

        // Paid after the model has moved on, so code that reacts to a reward sees the next chest.
        for (const Reward& reward : rewards)
            _rewards.CollectReward(reward);
        ReportChest(level);
        return rewards;
    }

private:
    // The schedule is set up once a run: falling below the level and rising again only locks and unlocks it, and
    // never starts a second chain of windows.
    void OnLevelChanged(const LevelTuplePtr& level) {
        // No level counts as locked.
        const bool isUnlocked = level && level->LevelCorrectNumber >= _config->MinLevel;
        _model.SetLocked(!isUnlocked);
        if (isUnlocked && !_period) {
            const Ticks sinceFirst = _time.CurrentTimestampUtc().Value() - FirstPeriodStart();
            // Whole periods since the first: with a repeat of 2 weeks, 5 weeks give period 2,
            // which began in week 4. Without repeats the period length is 0, so the test also
            // avoids a division by zero.
            AwaitWindow(Repeats() ? static_cast<int>(sinceFirst / PeriodLength()) : 0);
        }
    }

    // Windows that have already passed start and end from inside `AddCallback`.
    void AwaitWindow(int period) {
        // Set first, because WindowStart reads it. The start time is also published before the
        // callback is added, as the callback may run at once and clear it.
        _period = period;
        _model.SetStartTime(WindowStart());
        _time.AddCallback(WindowStart(), this, &CollectablesChallenge::StartChallenge);
    }

    void StartChallenge() {
        // A different stored period means a new window, which starts at the first chest with no
        // items. The same one means the game was restarted during the window, and its chest and
        // progress stay. An empty store answers -1, which does not match period 0.
        if (_storage.LoadInt(_periodKey, -1) != *_period) {
            _storage.SaveInt(_periodKey, *_period);
            _storage.SaveInt(_levelKey, 0);
            _storage.SaveInt(_progressKey, 0);
        }
        // The chest is loaded before the end time is published, so whoever reacts to the opened
        // window finds its progress there.
        LoadLevel();
        const Ticks end = WindowStart() + _config->HoursDuration * TicksPerHour;
        // A window that is already over is never shown as open, but its end callback is still
        // added, since that is what moves the chain on.
        if (_time.CurrentTimestampUtc().Value() < end) {
            _model.SetStartTime(std::nullopt);
            _model.SetEndTime(end);
        }
        _time.AddCallback(end, this, &CollectablesChallenge::EndChallenge);
    }

    // Without repeats the one window was the last, and nothing is awaited.
    void EndChallenge() {
        _model.SetEndTime(std::nullopt);
        if (Repeats())
            AwaitWindow(*_period + 1);
        else
            _model.SetStartTime(std::nullopt);
    }

    /// Takes up the stored chest, with a progress that is no news to the player.
    void LoadLevel() {
        const int level = StoredLevel();
        // Past the last chest there is no entry in RequiredItems to read, so the zeros below also
        // keep `at` from throwing.
        const bool isCompleted = IsPastLastLevel(level);
        _model.SetCompleted(isCompleted);
        _model.SetProgress(isCompleted ? 0 : _storage.LoadInt(_progressKey));
        _model.SetRequiredProgress(isCompleted ? 0 : _config->RequiredItems.at(level));
        // Copies the current progress, so it has to follow SetProgress.
        UpdateLastSeenProgress();
    }

    // A damaged store can hold a chest below the first, which is taken as the first.
    int StoredLevel() const { return std::max(0, _storage.LoadInt(_levelKey)); }

    bool IsPastLastLevel(int level) const {
        // A chest needs both an item count and a reward set, so the shorter list decides: with 4
        // counts and 3 sets, level 3 is past the last.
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
            // The chances are added up until they exceed the draw. With chances 0.5 and 0.3 for
            // counts 1 and 2, a draw of 0.6 passes 0.5, falls below 0.8 and gives 2; a draw of 0.9
            // gives none.
            if (draw < sum)
                return counts[i];
        }
        return std::nullopt;
    }

    void ReportChest(int level) {
        // Levels count from 0, so 0, 1 and 2 are reported and later chests are not.
        if (level >= ReportedLevels)
            return;
        // Counted from the planned start of the window in UTC, not from when the player joined;
        // the week number below follows local time.
        const Ticks elapsed = _time.CurrentTimestampUtc().Value() - WindowStart();
        const float hours = static_cast<float>(elapsed) / static_cast<float>(TicksPerHour);
        _analytics.FireEvent(Names.Collected(level, hours, WeekOfYear(_time.NowLocal())));
    }

    bool Repeats() const { return _config->RepeatWeeks > 0; }
    Ticks PeriodLength() const { return _config->RepeatWeeks * TicksPerWeek; }
    // Needs a period, so it may be called only after AwaitWindow has set one. With StartWeek 1, a
    // repeat of 2 weeks, StartDay 3 and period 2, the window opens 7 + 28 + 3 = 38 days after 1
    // January 2000.
    Ticks WindowStart() const {
        return FirstPeriodStart() + *_period * PeriodLength() + _config->StartDay * TicksPerDay;
    }

    Ticks FirstPeriodStart() const {
        // That day was a Saturday, so periods begin on Saturdays and a StartDay of 2 means Monday.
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

    // Changing the text of these keys would make saved challenges start again from the first
    // chest.
    const std::string _periodKey = Names.KeysPrefix + std::string("_COLLECTABLES_CHALLENGE_ID");
    const std::string _levelKey = Names.KeysPrefix + std::string("_COLLECTABLES_CHALLENGE_LEVEL");
    const std::string _progressKey = Names.KeysPrefix + std::string("_COLLECTABLES_CHALLENGE_PROGRESS");

    CollectablesChallengeModel _model;
    /// Of the window that runs or comes next; none until the challenge unlocks.
    std::optional<int> _period;
};

using GemChallengeService = CollectablesChallenge<IGemChallengeService, GemChallengeConfig, Gem>;
using CoinsChallengeService = CollectablesChallenge<ICoinsChallengeService, CoinsChallengeConfig, Coins>;

} // namespace

void InstallCollectablesChallenges(Plinthos::Installer& installer) {
    installer.FastBind<GemChallengeService, IGemChallengeService>();
    installer.FastBind<CoinsChallengeService, ICoinsChallengeService>();
}

} // namespace Corvantis::Tessary
