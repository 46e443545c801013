// The paywalls, and the products that the code knows by name. What each paywall holds is the billing service's to say.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvantis::Tessary {

/// A paywall is a choice of products for one occasion.
namespace Paywalls {
inline constexpr const char* Base = "base_paywall";
inline constexpr const char* BuyCoins = "buy_coins";
inline constexpr const char* CoinsLack = "coins_lack";
inline constexpr const char* NoAds = "no_ads";
inline constexpr const char* SpecialOffer = "special_offer";
inline constexpr const char* RelaxMode = "relax_mode";
inline constexpr const char* EndlessSale = "endless_sale";

inline constexpr const char* AllPaywalls[] = {Base, BuyCoins, CoinsLack, NoAds, SpecialOffer, RelaxMode, EndlessSale};
} // namespace Paywalls

namespace Products {
inline constexpr const char* RemoveAds = "remove_ads";
inline constexpr const char* RemoveAdsMedium = "remove_ads_medium";
inline constexpr const char* WeeklySubscription = "weekly_subscription";
inline constexpr const char* SubscriberCoinPack = "small_coin_pack_subscribe";

constexpr bool RemovesAds(std::string_view productId) {
    return productId == RemoveAds || productId == RemoveAdsMedium;
}
} // namespace Products

/// The products that each paywall was set up with when this game was made, kept as a reference. What a paywall
/// offers at run time is the billing service's to say, and nothing in the purchase flow reads this.
struct InAppProductsData {
    using Row = std::pair<std::string, std::vector<std::string>>;

    /// Every list as it was written down, repeats included.
    static const std::vector<Row>& Paywalls();
    /// Each product of every row once, in the order of its first appearance.
    static const std::vector<std::string>& AllProducts();
    static const std::set<std::string>& NonConsumableProducts();
    static const std::set<std::string>& SubscriptionProducts();
};

} // namespace Corvantis::Tessary
