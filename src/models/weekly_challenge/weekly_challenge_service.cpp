// Weeks are counted in UTC from the configured date. Each takes the next item of the list, and after those a random
// one.
#include "models/weekly_challenge/weekly_challenge_service.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/challenge_events.h"
#include "core/assets/assets_model.h"
#include "core/audio/vibration_service.h"
#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "core/time/timed_window.h"
#include "engine/json/json.h"
#include "engine/scene/random.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "models/items/special_items.h"
#include "models/items/special_items_loader.h"
#include "models/levels/levels.h"
#include "models/rewards/rewards.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Helmsa::IBindable;
using Helmsa::Mutable;

constexpr const char* ConfigPath = "Config/WeeklyChallenge";
constexpr const char* ItemTutorial = "WeeklyChallengeTutorial";

constexpr const char* RewardLevelKey = "WC_REWARD_LEVEL";
constexpr const char* LastLaunchWeeklyItemKey = "LAST_LAUNCH_WEEKLY_ITEM";
constexpr const char* ProgressKey = "WC_PROGRESS";
constexpr const char* DoubleItemsEndTimeKey = "DOUBLE_ITEMS_END_TIME";
// The week to which the stored reward level and progress belong. A different number makes
// `UpdateChallenge` reset both.
constexpr const char* WeekKey = "WC_WEEK_NUMBER";
constexpr const char* RandomWeekKey = "RANDOM_WC_WEEK_NUMBER";

constexpr Ticks WeekTicks = 7 * TicksPerDay;
/// A level gets one item for each of these that its draw reaches.
constexpr float ItemCountThresholds[] = {0.2f, 0.3f, 0.4f, 0.7f, 0.9f};

struct WeeklyChallengeConfig {
    std::string StartDate;
    // The index is the week's number since the start date, so week 0 takes the first item.
    std::vector<std::string> ItemIds;
    // The index is the number of rewards already taken this week.
    std::vector<RewardLevelData> RewardLevels;
    int UnlockLevel = 0;
    bool Enabled = false;

    void Keys(auto& key) {
        key("startDate", StartDate);
        key("items", ItemIds);
        key("rewardLevels", RewardLevels);
        key("unlockLevel", UnlockLevel);
        key("enabled", Enabled);
    }
};

// The date comes without a time, and midnight is added to it. A malformed one is logged and
// replaced by a fixed date, so that loading can go on and weeks can still be counted.
Ticks ParseStartDate(const std::string& date) {
    try {
        return AsUtcDateTime(date + "T00:00").Timestamp;
    } catch (const std::invalid_argument&) {
        Helmsa::Logger::LogError("Invalid date format");
        return DateTime::FromDate(2000, 1, 7).Timestamp;
    }
}

// `LoadData` reads the config, finds the current week and restores the stored level and progress;
// the other methods rely on that. From then on, collected items reach `CountCollectedItems`
// through the callback set in `SetItem`, and `TryObtainReward` turns enough of them into a step up
// the ladder. A time callback at the end of each week picks the next item and starts the ladder
// afresh. Level and progress are kept both in bindable values and in the storage.
class WeeklyChallengeService final : public IWeeklyChallengeModel,
                                     public IWeeklyChallengeService,
                                     public Helmsa::Owner {
public:
    WeeklyChallengeService(IStorageModel& storage, IAssetsModel& assets, Plinthos::Lazy<ISpecialItemsService> items,
                           ILevelModel& levels, ITimeManager& time, IAnalyticsService& analytics,
                           IVibrationService& vibration, IRewardsService& rewards, Engine::Random& random)
        : _storage(storage), _assets(assets), _specialItems(items), _levels(levels), _time(time), _analytics(analytics),
          _vibration(vibration), _random(random), _doubled(storage, time, DoubleItemsEndTimeKey, "0") {
        // The reward only extends the window. The multiplier follows through the binding to
        // `IsOpen` in `LoadData`.
        rewards.AddHandler(RewardIds::DoubleWeeklyItems, [this](float seconds) { _doubled.Extend(seconds); });
    }

    IBindable<bool> IsAvailable() const override { return _isAvailable; }
    IBindable<bool> IsUnlocked() const override { return _isUnlocked; }
    int RequiredLevel() const override { return _config.UnlockLevel; }
    IBindable<std::string> RequiredItemId() const override { return _itemId; }
    bool GoalItemChangedSinceLastStart() const override { return _hasItemChanged; }
    IBindable<Ticks> EndTimestampUtc() const override { return _weekEnd; }
    const std::vector<RewardLevelData>& RewardLevels() const override { return _config.RewardLevels; }
    IBindable<int> CurrentRewardLevel() const override { return _rewardLevel; }
    IBindable<std::optional<Reward>> NextReward() const override { return _nextReward; }
    IBindable<int> RequiredProgress() const override { return _requiredProgress; }
    IBindable<int> CurrentProgress() const override { return _progress; }
    int LastSeenProgress() const override { return _lastSeenProgress; }
    IBindable<std::optional<Ticks>> DoubledItemsEndTimestampUtc() const override { return _doubled.End(); }

    void UpdateLastSeenProgress() override { _lastSeenProgress = _progress.Value(); }
    void ResetWeeklyItemChangedState() override { _hasItemChanged = false; }
    // Nothing caps the sum at the required amount, because `TryObtainReward` carries the surplus
    // over.
    void CountCollectedItems(int count) override { UpdateProgress(_progress.Value() + count); }

    Helmsa::Promise<> LoadData() override {
        _config = Engine::ReadJson<WeeklyChallengeConfig>(*co_await _assets.LoadAsset<std::string>(ConfigPath));
        _startDate = ParseStartDate(_config.StartDate);
        // Division drops the part of a week: 15 days after the start give week 2. This must come
        // before the two loads below, since a new week writes zeros to the storage and they would
        // otherwise bring back last week's level and progress.
        UpdateChallenge(static_cast<int>((_time.CurrentTimestampUtc().Value() - _startDate) / WeekTicks));
        SetRewardLevel(_storage.LoadInt(RewardLevelKey));
        _progress.SetValue(_storage.LoadInt(ProgressKey));
        // What was collected before this launch counts as seen.
        UpdateLastSeenProgress();

        // Needs the config, since the handler compares the level with its unlock level.
        _levels.CurrentLevel().Bind(this, &WeeklyChallengeService::UpdateFeatureAvailability);
        _doubled.Load();
        _doubled.IsOpen().Bind(this, [this](bool) { ChangeMultiplier(); });
        // Comes last, so that whoever reacts to the availability finds item, ladder and progress
        // in place.
        _isAvailable.SetValue(_config.Enabled);
    }

    ItemCount GetSpecialItemsToCreate() override {
        // With the whole ladder climbed there is no next reward, and levels get no more items
        // until the week changes.
        if (!_isUnlocked.Value() || !_isAvailable.Value() || !_nextReward.Value())
            return {_itemId.Value(), 0};
        const float draw = _random.Value();
        // A draw of 0.5 reaches 0.2, 0.3 and 0.4 and gives three items; one below 0.2 gives none.
        const auto count = std::ranges::count_if(ItemCountThresholds, [&](float each) { return draw >= each; });
        // The first level of the challenge needs an item for its tutorial.
        const int least = _levels.CurrentLevelNumber() == RequiredLevel() ? 1 : 0;
        // The minimum only lifts a count of 0 to 1; a draw that gave three items stays at three.
        return {_itemId.Value(), std::max(static_cast<int>(count), least)};
    }

    std::optional<Reward> TryObtainReward() override {
        if (!CanObtainReward())
            return std::nullopt;
        // Copied first, because `MoveTo` replaces `_nextReward` with that of the next rung.
        const std::optional<Reward> reward = _nextReward.Value();
        const int level = _rewardLevel.Value() + 1;
        // With 12 collected and 10 required, 2 remain for the next rung. The difference is taken
        // before `MoveTo` changes the requirement. If the rest is enough again, another call
        // obtains the next reward.
        MoveTo(level, _progress.Value() - _requiredProgress.Value());
        _analytics.FireEvent(Events::WeeklyChallengeCollectedNum(level));
        // The end less one week is the start of the running week.
        _analytics.FireEvent(Events::WeeklyChallengeCollected(level, {_weekEnd.Value() - WeekTicks}));
        return reward;
    }

private:
    // After a long absence each missed week calls the next from inside `AddCallback`.
    void UpdateChallenge(int week) {
        // With nothing stored, the default of -1 makes a first launch in week 0 or later count as
        // a new week.
        const bool isNewWeek = _storage.LoadInt(WeekKey, -1) != week;
        const std::string item = _config.ItemIds.at(ChooseItemIndex(week, isNewWeek));
        // A restart within the same week skips this and so keeps the stored level and progress.
        if (isNewWeek) {
            _storage.SaveInt(WeekKey, week);
            MoveTo(0, 0);
            _vibration.VibrateEffect(false);
        }
        SetItem(item);
        // Weeks count from 0, so week 2 ends three weeks after the start date.
        _weekEnd.SetValue(_startDate + (week + 1) * WeekTicks);
        _time.AddCallback(_weekEnd.Value(), this, [this, week] { UpdateChallenge(week + 1); });
    }

    // With four items, weeks 0 to 3 take indices 0 to 3, and week 4 is the first to draw. The draw
    // is stored, so that a restart in the same week finds the same item; a new week ignores it and
    // draws again.
    int ChooseItemIndex(int week, bool isNewWeek) {
        const int count = static_cast<int>(_config.ItemIds.size());
        const auto isListed = [count](int index) { return index >= 0 && index < count; };
        if (isListed(week))
            return week;
        // The list may have been shortened since the draw.
        if (const int drawn = _storage.LoadInt(RandomWeekKey, -1); !isNewWeek && isListed(drawn))
            return drawn;
        const int index = _random.Range(0, count - 1);
        _storage.SaveInt(RandomWeekKey, index);
        return index;
    }

    void SetItem(const std::string& item) {
        // The id is empty only before the first item of this run, so the comparison is with the
        // item of the previous run, and a week that turns during play leaves the flag alone. It
        // must precede the two writes below. With nothing stored, the default is the item itself,
        // which counts as no change.
        if (_itemId.Value().empty())
            _hasItemChanged = _storage.LoadString(LastLaunchWeeklyItemKey, item) != item;
        _itemId.SetValue(item);
        _storage.SaveString(LastLaunchWeeklyItemKey, item);
        _specialItems->UpdateSpecialItemWinCallback(item, [this](int count) { CountCollectedItems(count); });
        // The multiplier is set per item, so a new item needs it even when the window has not
        // changed.
        ChangeMultiplier();
    }

    /// To a rung of the ladder, with a progress that is no news to the player.
    void MoveTo(int level, int progress) {
        // Set before the progress, so that observers of the progress already find the two equal.
        _lastSeenProgress = progress;
        UpdateProgress(progress);
        SetRewardLevel(level);
        // Saved here and not in `SetRewardLevel`, which `LoadData` also calls with the value it
        // has just read.
        _storage.SaveInt(RewardLevelKey, level);
    }

    void UpdateProgress(int progress) {
        _progress.SetValue(progress);
        _storage.SaveInt(ProgressKey, progress);
    }

    void SetRewardLevel(int level) {
        // On a ladder of three rungs, levels 0 to 2 have a reward, and level 3 means that all are
        // taken. The requirement is then 0, which any progress meets, so `CanObtainReward` has to
        // look at the reward as well.
        const bool isOnLadder = level >= 0 && level < std::ssize(RewardLevels());
        _rewardLevel.SetValue(level);
        _nextReward.SetValue(isOnLadder ? std::optional(RewardLevels()[level].Reward) : std::nullopt);
        _requiredProgress.SetValue(isOnLadder ? RewardLevels()[level].RequiredItems : 0);
    }

    // Without a level the last answer stands. The unlock level itself already counts as unlocked.
    void UpdateFeatureAvailability(const LevelTuplePtr& level) {
        if (level)
            _isUnlocked.SetValue(level->LevelCorrectNumber >= RequiredLevel());
    }

    // Called when the item changes and when the window opens or closes, since the result depends
    // on both.
    void ChangeMultiplier() {
        _specialItems->SetSpecialItemMultiplier(_itemId.Value(), _doubled.IsOpen().Value() ? 2 : 1);
    }

    IStorageModel& _storage;
    IAssetsModel& _assets;
    /// The items' release effects depend on this model in turn.
    Plinthos::Lazy<ISpecialItemsService> _specialItems;
    ILevelModel& _levels;
    ITimeManager& _time;
    IAnalyticsService& _analytics;
    IVibrationService& _vibration;
    Engine::Random& _random;

    WeeklyChallengeConfig _config;
    Ticks _startDate = 0;
    Mutable<bool> _isAvailable;
    Mutable<bool> _isUnlocked;
    Mutable<std::string> _itemId;
    bool _hasItemChanged = false;
    Mutable<Ticks> _weekEnd;
    Mutable<int> _rewardLevel;
    Mutable<std::optional<Reward>> _nextReward;
    Mutable<int> _requiredProgress;
    Mutable<int> _progress;
    int _lastSeenProgress = 0;
    TimedWindow _doubled;
};

/// Keeps the item of the week loaded for as long as levels may hold it, and has it explained the first time.
class WeeklyItemsProvider final : public Helmsa::Owner {
public:
    WeeklyItemsProvider(IWeeklyChallengeModel& weekly, ISpecialItemsLoader& loader, ITutorialsService& tutorials,
                        ILevelModel& levels)
        : _weekly(weekly) {
        loader.RegisterSpecialItemsProvider(_provider);
        // Any of the three can change by itself, and `UpdateItem` works out the result from all of
        // them each time.
        weekly.IsAvailable().Bind(this, &WeeklyItemsProvider::UpdateItem);
        weekly.IsUnlocked().Bind(this, &WeeklyItemsProvider::UpdateItem);
        weekly.RequiredItemId().Bind(this, &WeeklyItemsProvider::UpdateItem);

        // Both are due on exactly the unlock level, not on later ones. The conditions hold
        // references to the two models, which must live as long as the conditions may be asked.
        for (const char* tutorial : {ItemTutorial, WeeklyChallengeMetaTutorial})
            tutorials.AddCondition(tutorial, [&weekly, &levels] {
                return weekly.IsAvailable().Value() && levels.CurrentLevelNumber() == weekly.RequiredLevel();
            });
        // The id is read at the time of asking, so the lesson follows the item when the week
        // changes.
        tutorials.AddItemLesson({ItemLesson::Rank::WeeklyChallenge, ItemTutorial, "TUTORIAL_WEEKLY_CHALLENGE",
                                 [&weekly] { return weekly.RequiredItemId().Value(); }});
    }

private:
    void UpdateItem() {
        const bool isRunning = _weekly.IsAvailable().Value() && _weekly.IsUnlocked().Value();
        std::string item = isRunning ? _weekly.RequiredItemId().Value() : "";
        // The provider is given the old item along with the new one, so `_loadedItem` may be
        // overwritten only afterwards.
        _provider.Replace(_loadedItem, item);
        _loadedItem = std::move(item);
    }

    IWeeklyChallengeModel& _weekly;
    SpecialItemsProvider _provider;
    std::string _loadedItem;
};

} // namespace

void InstallWeeklyChallenge(Plinthos::Installer& installer) {
    installer.FastBind<WeeklyChallengeService, IWeeklyChallengeModel, IWeeklyChallengeService>();
    // It is bound to no interface and does its work through what its constructor registers, so it
    // cannot wait until someone asks for it.
    installer.FastBind<WeeklyItemsProvider>().Eager();
}

} // namespace Corvantis::Tessary
