// The paywalls as they were first set up.
#include "models/purchase/products.h"

#include <algorithm>

namespace Corvantis::Tessary {

// The rows are built on the first call and live until the program ends, so callers may keep the
// reference. In the base_paywall and buy_coins pairs, the subscription row differs only in holding
// small_coin_pack_subscribe instead of small_coin_pack. The order of the rows matters, as
// AllProducts takes its own order from it.
const std::vector<InAppProductsData::Row>& InAppProductsData::Paywalls() {
    static const std::vector<Row> paywalls{
        {"buy_coins_subscription",
         {"remove_ads", "small_coin_pack_subscribe", "medium_coin_pack", "large_coin_pack", "extra_coin_pack",
          "bucket_coin_pack", "barrel_coin_pack"}},
        {"special_offer", {"start_bundle"}},
        {"base_paywall_subscription",
         {"start_bundle", "research_bundle", "super_bundle", "mega_bundle", "unlimate_bundle", "legendary_bundle",
          "small_coin_pack_subscribe", "medium_coin_pack", "large_coin_pack", "extra_coin_pack", "bucket_coin_pack",
          "barrel_coin_pack", "remove_ads"}},
        {"buy_coins",
         {"remove_ads", "small_coin_pack", "medium_coin_pack", "large_coin_pack", "extra_coin_pack", "bucket_coin_pack",
          "barrel_coin_pack"}},
        {"no_ads_subscription", {"remove_ads"}},
        {"coins_lack_subscription",
         {"start_bundle", "research_bundle", "small_coin_pack_subscribe", "medium_coin_pack"}},
        {"base_paywall",
         {"start_bundle", "research_bundle", "super_bundle", "mega_bundle", "unlimate_bundle", "legendary_bundle",
          "small_coin_pack", "medium_coin_pack", "large_coin_pack", "extra_coin_pack", "bucket_coin_pack",
          "barrel_coin_pack", "remove_ads"}},
        {"no_ads", {"remove_ads"}},
        // Written down with repeats, and kept so.
        {"coins_lack",
         {"start_bundle", "research_bundle", "small_coin_pack", "medium_coin_pack", "extra_coin_pack",
          "barrel_coin_pack", "remove_ads", "bucket_coin_pack", "small_coin_pack", "unlimate_bundle", "small_bundle",
          "mega_bundle", "small_coin_pack_subscribe", "start_bundle", "large_coin_pack", "super_bundle",
          "medium_coin_pack", "legendary_bundle", "research_bundle"}},
    };
    return paywalls;
}

const std::vector<std::string>& InAppProductsData::AllProducts() {
    static const std::vector<std::string> all = [] {
        // A vector with a linear search keeps the order of first appearance, which a set would
        // lose. The first row gives seven ids, start_bundle from the second becomes the eighth,
        // and the whole table comes to fifteen.
        std::vector<std::string> ids;
        for (const auto& [paywall, products] : Paywalls())
            for (const std::string& id : products)
                if (std::ranges::find(ids, id) == ids.end())
                    ids.push_back(id);
        return ids;
    }();
    return all;
}

const std::set<std::string>& InAppProductsData::NonConsumableProducts() {
    // Narrower than Products::RemovesAds, which also accepts remove_ads_medium, so the two cannot
    // stand in for each other.
    static const std::set<std::string> products{Products::RemoveAds};
    return products;
}

const std::set<std::string>& InAppProductsData::SubscriptionProducts() {
    // No row above holds this id, so AllProducts does not contain it, and code that needs every
    // known product has to take in this set too.
    static const std::set<std::string> products{Products::WeeklySubscription};
    return products;
}

} // namespace Corvantis::Tessary
