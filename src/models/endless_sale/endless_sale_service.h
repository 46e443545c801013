// The endless sale: a scheduled chain of free, ad and paid offers, which are claimed strictly in order.
#pragma once

#include "helmsa/promise.h"
#include "models/meta_events/meta_event_service.h"
#include "plinthos/payload.h"

#include <string>
#include <vector>

namespace Corvantis::Tessary {

class EndlessSaleModel;
class EndlessSaleRewardItem;

namespace EndlessSaleTutorials {
inline constexpr const char* FirstVisit = "EndlessSaleFirstVisit";
inline constexpr const char* FirstPaidReward = "EndlessSaleFirstPaidReward";
} // namespace EndlessSaleTutorials

struct EndlessSaleWindowPayload : Plinthos::IPayload {
    explicit EndlessSaleWindowPayload(bool isAutoOpen) : IsAutoOpen(isAutoOpen) {}

    /// The main screen opened it, not the player.
    bool IsAutoOpen;
};

/// `isAutoOpen` only ever goes to analytics.
class IEndlessSaleService : public IMetaEventService<EndlessSaleModel> {
public:
    /// Replaces the main screen, and drops whatever that still had to show. Needs a running sale.
    virtual Helmsa::Promise<> OpenScreen(bool isAutoOpen) = 0;

    /// The unclaimed offers that fill the window, never none. Needs a running sale. A paid offer whose product the
    /// store does not list becomes an ad offer here.
    virtual std::vector<std::shared_ptr<EndlessSaleRewardItem>> GetRewardsToDisplay(bool updateFirstNext,
                                                                                    bool isAutoOpen) = 0;

    // These three read the list that was built last, even when its sale is over.

    /// Null when there is none.
    virtual std::shared_ptr<EndlessSaleRewardItem> GetFirstClaimableReward() const = 0;
    virtual bool IsFirstClaimableRewardFree() const = 0;
    /// Of the offer after the claimable one: "free", "reward", "paid", "cooldown" or "Unknown".
    virtual std::string GetFirstUnclaimableRewardStateName() const = 0;

    /// Grants an offer that has been paid for, even after the sale's end, and saves. A second call grants nothing.
    virtual void ProcessRewardClaim(const std::shared_ptr<EndlessSaleRewardItem>& offer, bool isAutoOpen) = 0;
    /// While this is off, the service itself claims the first offer when one of the sale's products is bought.
    virtual void SetPurchaseHandlingByWindow(bool isHandledByWindow) = 0;
};

} // namespace Corvantis::Tessary
