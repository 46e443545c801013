// Stars are earned by winning. A level stakes one, which only a win gives back.
#pragma once

#include "helmsa/bindable.h"

namespace Corvantis::Tessary {

class IStarsModel {
public:
    virtual ~IStarsModel() = default;

    /// Includes the stake of the running level.
    virtual Helmsa::IBindable<int> TotalStars() const = 0;
};

class IStarsService {
public:
    virtual ~IStarsService() = default;

    virtual void InitData() = 0;

    /// Adds earned stars and returns the stake.
    virtual void CountStars(int stars) = 0;

    /// The stake leaves the stored total at once, so that closing the game loses it. Too few stars stake nothing.
    virtual void SubtractStarsTemporary(int count) = 0;

    /// Gives the stake up, if it has not been returned.
    virtual void CommitSubtractedStars() = 0;
};

} // namespace Corvantis::Tessary
