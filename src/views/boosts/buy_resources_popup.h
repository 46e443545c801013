// What the boost panels hand to "BuyResources".
#pragma once

#include "models/coins/coins_purchases.h"
#include "plinthos/payload.h"

namespace Corvantis::Tessary {

/// Which panel opened the popup.
enum class BuyBoosterPopupType { Pregame, Ingame };

struct BuyResourcePayload : Plinthos::IPayload {
    /// A boost's texts are named after its purchase: "FAN" and "FAN_DESCRIPTION".
    BuyResourcePayload(PurchaseLevel purchase, BuyBoosterPopupType type)
        : Purchase(std::move(purchase)), TitleLocaleKey(Purchase.Id),
          DescriptionLocaleKey(Purchase.Id + "_DESCRIPTION"), Type(type) {}

    /// Must have a reward.
    PurchaseLevel Purchase;
    std::string TitleLocaleKey;
    std::string DescriptionLocaleKey;
    BuyBoosterPopupType Type;
};

} // namespace Corvantis::Tessary
