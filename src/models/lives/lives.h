// Lives: a level costs one, they refill on the clock, and for a while they can be infinite.
#pragma once

#include "core/time/date_time.h"
#include "helmsa/bindable.h"

#include <optional>

namespace Corvantis::Tessary {

class ILivesModel {
public:
    virtual ~ILivesModel() = default;

    virtual int MaxLives() const = 0;
    virtual Helmsa::IBindable<int> Lives() const = 0;

    /// When the next life comes and when the last one will have; none while lives are full.
    virtual Helmsa::IBindable<std::optional<Ticks>> RestoreLiveTimestampUtc() const = 0;
    virtual Helmsa::IBindable<std::optional<Ticks>> EstimatedFullRestoreTimeUtc() const = 0;

    virtual Helmsa::IBindable<bool> InfinityLivesMode() const = 0;
    virtual Helmsa::IBindable<std::optional<Ticks>> InfinityLivesModeTimestampUtc() const = 0;
};

class ILivesService {
public:
    virtual ~ILivesService() = default;

    /// Also grants the refills that fell due while the game was closed.
    virtual void LoadLivesData() = 0;

    virtual bool IsEnoughLiveForPlay() const = 0;

    /// False when no life is left. Takes nothing while lives are infinite.
    virtual bool TryRemoveLive() = 0;

    /// Never leaves more than the maximum.
    virtual void AddLives(int count) = 0;
    virtual void AddInfinityLivesTime(float seconds) = 0;
};

} // namespace Corvantis::Tessary
