// Keeps the count of lives, the timer of the next refill and the window of infinite lives.
#include "models/lives/lives.h"

#include "core/config/lives_config.h"
#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "core/time/timed_window.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

constexpr const char* LivesKey = "LIVES_AMOUNT";
constexpr const char* LiveRestoreTimeKey = "LIVE_RESTORE_TIME";
constexpr const char* InfiniteLivesTimeKey = "INFINITE_LIVES_TIME";

class LivesService final : public ILivesModel, public ILivesService, public Helmsa::Owner {
public:
    LivesService(ILivesConfigModel& config, IStorageModel& storage, ITimeManager& time, IRewardsService& rewards)
        : _config(config), _storage(storage), _time(time),
          _refill(storage, time, LiveRestoreTimeKey, [this] { AddLives(1); }),
          _infinite(storage, time, InfiniteLivesTimeKey) {
        rewards.AddHandler(RewardIds::Lives, [this](float count) { AddLives(RewardCount(count)); });
        rewards.AddHandler(RewardIds::InfinityLives, [this](float seconds) { AddInfinityLivesTime(seconds); });
    }

    int MaxLives() const override { return _config->MaxAmount; }
    Helmsa::IBindable<int> Lives() const override { return _lives; }
    Helmsa::IBindable<std::optional<Ticks>> RestoreLiveTimestampUtc() const override { return _refill.DueUtc(); }
    Helmsa::IBindable<std::optional<Ticks>> EstimatedFullRestoreTimeUtc() const override { return _fullAtUtc; }
    Helmsa::IBindable<bool> InfinityLivesMode() const override { return _infinite.IsOpen(); }
    Helmsa::IBindable<std::optional<Ticks>> InfinityLivesModeTimestampUtc() const override { return _infinite.End(); }

    void LoadLivesData() override {
        _lives.SetValue(_storage.LoadCount(LivesKey, _config->InitialAmount));
        _refill.Load();
        // Lives that are missing with no refill under way, as after a damaged save, would never come back.
        UpdateRefill();
        _infinite.Load();
    }

    bool IsEnoughLiveForPlay() const override { return _infinite.IsOpen().Value() || _lives.Value() > 0; }

    bool TryRemoveLive() override {
        if (!IsEnoughLiveForPlay())
            return false;
        if (!_infinite.IsOpen().Value())
            SetLives(_lives.Value() - 1);
        return true;
    }

    void AddLives(int count) override { SetLives(std::min(MaxLives(), AddToCount(_lives.Value(), count))); }

    void AddInfinityLivesTime(float seconds) override {
        if (seconds > 0)
            _infinite.Extend(seconds);
        else
            Helmsa::Logger::LogWarning("Infinity lives time is less then zero!");
    }

private:
    void SetLives(int count) {
        _storage.SaveInt(LivesKey, count);
        _lives.SetValue(count);
        UpdateRefill();
    }

    // A period follows on from the one before, not from now. If that is past too it fires at once, and so the time
    // spent away is paid life by life. One due later than a period from now comes from a clock that was set back or
    // from a damaged save, and would hold the life back for as long.
    void UpdateRefill() {
        const std::optional<Ticks> due = _refill.DueUtc().Value();
        const Ticks now = _time.CurrentTimestampUtc().Value();
        const Ticks period = SecondsToTicks(_config->RestoreDuration);
        if (_lives.Value() >= MaxLives())
            _refill.Set(std::nullopt);
        else if (!due || *due < now)
            _refill.Set(due.value_or(now) + period);
        else if (*due - now > period)
            _refill.Set(now + period);
        _fullAtUtc.SetValue(EstimateFullRestore());
    }

    std::optional<Ticks> EstimateFullRestore() const {
        const std::optional<Ticks> next = _refill.DueUtc().Value();
        if (!next)
            return std::nullopt;
        const int livesAfterNext = MaxLives() - _lives.Value() - 1;
        return *next + livesAfterNext * static_cast<Ticks>(_config->RestoreDuration) * TicksPerSecond;
    }

    ILivesConfigModel& _config;
    IStorageModel& _storage;
    ITimeManager& _time;
    Helmsa::Mutable<int> _lives;
    Helmsa::Mutable<std::optional<Ticks>> _fullAtUtc;
    StoredTimer _refill;
    TimedWindow _infinite;
};

} // namespace

void InstallLives(Plinthos::Installer& installer) {
    installer.FastBind<LivesService, ILivesModel, ILivesService>().Eager();
}

} // namespace Corvantis::Tessary
