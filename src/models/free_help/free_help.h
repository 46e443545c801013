// Two rewards make the help of the lose offer free for a while: more time, and an emptied stash. The windows run in
// real time, also while the game is closed.
#pragma once

#include "core/time/date_time.h"
#include "helmsa/mutable.h"

#include <optional>

namespace Corvantis::Tessary {

class IExtraTimeModel {
public:
    virtual ~IExtraTimeModel() = default;

    virtual Helmsa::IBindable<bool> InfinityExtraTimeMode() const = 0;
    /// When the open window ends.
    virtual Helmsa::IBindable<std::optional<Ticks>> InfinityExtraTimeModeTimestampUtc() const = 0;
};

class ICleaningModel {
public:
    virtual ~ICleaningModel() = default;

    virtual Helmsa::IBindable<bool> InfinityCleaningMode() const = 0;
    virtual Helmsa::IBindable<std::optional<Ticks>> InfinityCleaningModeTimestampUtc() const = 0;
};

class IExtraTimeService {
public:
    virtual ~IExtraTimeService() = default;

    virtual void LoadExtraTimeData() = 0;
};

class ICleaningService {
public:
    virtual ~ICleaningService() = default;

    virtual void LoadCleaningData() = 0;
};

} // namespace Corvantis::Tessary
