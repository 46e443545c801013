#include "models/free_help/free_help.h"

#include "core/time/timed_window.h"
#include "helmsa/logger.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

/// A timed window that a reward opens or extends.
class RewardedWindow : public TimedWindow {
public:
    struct Names {
        const char* StorageKey;
        const char* RewardId;
        const char* NoTimeWarning;
    };

    RewardedWindow(IStorageModel& storage, ITimeManager& time, IRewardsService& rewards, Names names)
        : TimedWindow(storage, time, names.StorageKey) {
        rewards.AddHandler(names.RewardId, [this, names](float seconds) {
            if (seconds > 0)
                Extend(seconds);
            else
                Helmsa::Logger::LogWarning(names.NoTimeWarning);
        });
    }
};

class FreeHelp final : public IExtraTimeModel,
                       public IExtraTimeService,
                       public ICleaningModel,
                       public ICleaningService {
public:
    FreeHelp(IStorageModel& storage, ITimeManager& time, IRewardsService& rewards)
        : _extraTime(
              storage, time, rewards,
              {"INFINITE_EXTRA_TIME", RewardIds::InfinityExtraTime, "Infinity ExtraTime time is less then zero!"}),
          _cleaning(
              storage, time, rewards,
              {"INFINITE_CLEANING_TIME", RewardIds::InfinityCleaning, "Infinity cleaning time is less then zero!"}) {}

    void LoadExtraTimeData() override { _extraTime.Load(); }
    Helmsa::IBindable<bool> InfinityExtraTimeMode() const override { return _extraTime.IsOpen(); }
    Helmsa::IBindable<std::optional<Ticks>> InfinityExtraTimeModeTimestampUtc() const override {
        return _extraTime.End();
    }

    void LoadCleaningData() override { _cleaning.Load(); }
    Helmsa::IBindable<bool> InfinityCleaningMode() const override { return _cleaning.IsOpen(); }
    Helmsa::IBindable<std::optional<Ticks>> InfinityCleaningModeTimestampUtc() const override {
        return _cleaning.End();
    }

private:
    RewardedWindow _extraTime;
    RewardedWindow _cleaning;
};

} // namespace

void InstallFreeHelp(Plinthos::Installer& installer) {
    installer.FastBind<FreeHelp, IExtraTimeModel, IExtraTimeService, ICleaningModel, ICleaningService>().Eager();
}

} // namespace Corvantis::Tessary
