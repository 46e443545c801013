// The offers that the game makes by itself: the special offer, no ads, and relax mode.
#pragma once

#include "core/time/date_time.h"
#include "helmsa/bindable.h"
#include "helmsa/promise.h"
#include "models/game/lose_reason.h"

#include <string>

namespace Corvantis::Tessary {

struct StoreItemModel;

class ISpecialOfferService {
public:
    virtual ~ISpecialOfferService() = default;

    virtual void Initialize() = 0;

    /// Completes when the offer has been closed, or at once when none is due.
    virtual Helmsa::Promise<> ShowSpecialOfferIfNeeded(std::string location) = 0;
    /// Clears the schedule, so that the counting of starts begins again.
    virtual void CountSpecialOfferShown() = 0;
};

class INoAdsOfferService {
public:
    virtual ~INoAdsOfferService() = default;

    virtual void SetStoreItem(const StoreItemModel& item) = 0;
    /// Flies the rewards of that item, once, when the main screen is showing.
    virtual void AnimateCollectNoAdsRewards() = 0;
};

/// Relax mode makes the help in a lost level free for a while. It is offered after a run of losses.
class IRelaxModeOfferService {
public:
    virtual ~IRelaxModeOfferService() = default;

    virtual void LoadRelaxModeOfferData() = 0;

    virtual Helmsa::IBindable<bool> IsRelaxModeActive() const = 0;

    /// When relax mode ends, in UTC.
    virtual Ticks RelaxModeActiveTime() const = 0;

    /// Counts a loss by its reason while relax mode is active.
    virtual void UpdateRelaxModeAction(LoseReason reason) = 0;
    virtual int DeckFullActivationCount() const = 0;
    virtual int TimeOutActivationCount() const = 0;

    /// Completes when the offer is open. `openType` is "auto" or "click".
    virtual Helmsa::Promise<> ShowRelaxModeOffer(std::string openType, LoseReason reason) = 0;

    /// True while the offer's button or relax mode is active.
    virtual bool IsWasShownRelaxModeOffer() const = 0;

    virtual Helmsa::IBindable<bool> IsRelaxModeOfferButtonActive() const = 0;
    virtual void ActiveRelaxModeOfferButton() = 0;

    /// These two only tell analytics.
    virtual void ShowedRelaxModeButton() = 0;
    virtual void CloseShowRelaxModeOffer() = 0;
};

} // namespace Corvantis::Tessary
