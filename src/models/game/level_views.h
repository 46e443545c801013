// What the level run needs of the views that it opens, and the payloads that it hands them.
#pragma once

#include "core/assets/item.h"
#include "helmsa/promise.h"
#include "models/game/lose_reason.h"
#include "plinthos/payload.h"

#include <vector>

namespace Corvantis::Tessary {

/// The part of the "GameOverlay" view model that the level start waits for.
class IPregameAnimations {
public:
    virtual ~IPregameAnimations() = default;

    virtual void ShowPregameAnimations() = 0;
    virtual Helmsa::Promise<> WaitEndShowPregameAnimations() = 0;
};

/// "ItemsPreviewView" closes itself; play begins when it has.
struct ItemsPreviewPayload : Plinthos::IPayload {
    explicit ItemsPreviewPayload(std::vector<ItemCount> items) : ItemsToPreview(std::move(items)) {}

    std::vector<ItemCount> ItemsToPreview;
};

struct LoseOfferPayload : Plinthos::IPayload {
    explicit LoseOfferPayload(LoseReason reason) : Reason(reason) {}

    LoseReason Reason;
};

struct WinPopupPayload : Plinthos::IPayload {
    WinPopupPayload(int stars, std::vector<ItemCount> items) : Stars(stars), ObtainedSpecialItems(std::move(items)) {}

    int Stars;
    std::vector<ItemCount> ObtainedSpecialItems;
};

} // namespace Corvantis::Tessary
