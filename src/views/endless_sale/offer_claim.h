// The claim of one offer: paying for it, booking it, and showing what it gave.
#pragma once

#include "views/endless_sale/offer_card.h"

namespace Corvantis::Tessary {

struct OfferClaim {
    /// The card at the head of the queue.
    OfferCardPtr Card;
    bool IsAutoOpen = false;
    /// Its end stops the wait for an ad and the show, but never the booking of what has been paid for.
    Helmsa::Scope Window;
};

class IOfferClaims {
public:
    virtual ~IOfferClaims() = default;

    /// True when the queue should move up: the offer is claimed, and its sale and window are still there.
    virtual Helmsa::Promise<bool> TryTakeReward(OfferClaim claim) = 0;
};

} // namespace Corvantis::Tessary
