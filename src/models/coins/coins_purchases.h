// What coins buy: help in a lost level, a refill of lives, and boosts.
#pragma once

#include "core/config/reward.h"
#include "helmsa/event.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvantis::Tessary {

namespace PurchaseIds {
inline constexpr const char* AddTime = "ADD_TIME";
inline constexpr const char* ClearStash = "CLEAR_STASH";
inline constexpr const char* RefillLives = "REFILL_LIVES";
} // namespace PurchaseIds

struct PurchaseLevel {
    std::string Id;
    int Level = 0;
    int Price = 0;
    /// What the purchase itself gives: seconds, for more time.
    float Value = 0;
    std::optional<Tessary::Reward> Reward;
};

/// A purchase has levels so that it can cost more each time it is bought in one situation.
struct Purchase {
    std::string Id;
    std::vector<PurchaseLevel> Levels;

    int LevelsCount() const { return static_cast<int>(Levels.size()); }
    const PurchaseLevel& Item(int level) const { return Levels.at(static_cast<std::size_t>(level)); }
};

class ICoinsPurchaseModel {
public:
    virtual ~ICoinsPurchaseModel() = default;

    /// An unknown id throws `std::out_of_range`.
    virtual const Purchase& GetPurchase(const std::string& id) const = 0;
};

class ICoinsPurchaseService {
public:
    virtual ~ICoinsPurchaseService() = default;

    virtual void InitPurchases() = 0;

    virtual bool CanMakePurchase(const std::string& id, int level) const = 0;

    /// False, changing nothing, when coins are short. With `isInfinity` it costs nothing.
    virtual bool TryMakePurchase(const std::string& id, int level, bool isInfinity = false) = 0;

    /// Gives what an ad has paid for, without raising `PurchaseDone`.
    virtual void MakeAdPurchase(const std::string& id, int level) = 0;

    Helmsa::Event<const std::string&> PurchaseDone;
};

} // namespace Corvantis::Tessary
