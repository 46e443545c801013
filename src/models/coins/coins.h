// The coin balance.
#pragma once

#include "helmsa/bindable.h"

namespace Corvantis::Tessary {

class ICoinsModel {
public:
    virtual ~ICoinsModel() = default;

    virtual Helmsa::IBindable<int> Coins() const = 0;
};

class ICoinsService {
public:
    virtual ~ICoinsService() = default;

    virtual void LoadCoinsData() = 0;

    /// False, taking nothing, when the balance is too small.
    virtual bool TrySpent(int coins) = 0;
    virtual void AddCoins(int coins) = 0;
};

} // namespace Corvantis::Tessary
