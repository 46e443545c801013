// The base of every window that sells for money: its items, the course of a purchase, and the way out.
#pragma once

#include "helmsa/mutable.h"
#include "models/store/store.h"
#include "plinthos/view_model.h"

namespace Corvantis::Tessary {

class IAdService;
class IAnalyticsService;
class ILevelModel;
class IPopupHistory;
class IProceduralAnimationService;
class ISaveStatus;

namespace ViewNames {
inline constexpr const char* SuccessfulPurchase = "SuccessfulPurchase";
} // namespace ViewNames

/// What all these windows work with, as one constructor argument.
struct StoreWindowServices {
    StoreWindowServices(IStoreService& store, IPopupHistory& history, IAnalyticsService& analytics, ILevelModel& levels,
                        IAdService& ads, IProceduralAnimationService& flyOuts, ISaveStatus& saving)
        : Store(store), History(history), Analytics(analytics), Levels(levels), Ads(ads), FlyOuts(flyOuts),
          Saving(saving) {}

    IStoreService& Store;
    IPopupHistory& History;
    IAnalyticsService& Analytics;
    ILevelModel& Levels;
    IAdService& Ads;
    IProceduralAnimationService& FlyOuts;
    ISaveStatus& Saving;
};

class StoreWindowViewModel : public Plinthos::ViewModel {
public:
    StoreWindowViewModel(std::shared_ptr<StoreWindowPayload> payload, StoreWindowServices& services);

    Helmsa::IBindable<StoreItems> StoreItemModels() const { return _items; }

    /// Completes when the player has dismissed the message that tells how it went.
    Helmsa::Promise<> Purchase(StoreItemModel item);
    /// Closes the window and goes on to what follows it, once.
    Helmsa::Promise<> OnClickClose();

protected:
    void OnOpenedInternal() override;

    /// Runs once the purchase's message is gone. A bought item's rewards fly to their counters.
    virtual void OnPurchaseEnded(const StoreItemModel& item, bool isBought) {
        if (isBought)
            ShowWhatArrived(item);
    }
    /// The rewards already granted fly to their counters, each with its amount, so that the player sees what came.
    void ShowWhatArrived(const StoreItemModel& item) const;
    /// Runs before `OnClickClose` closes the window.
    virtual void OnLeaving() {}

private:
    Helmsa::Promise<PurchaseResult> Pay(StoreItemModel item);
    Helmsa::Promise<> ShowOutcome(PurchaseResult result);
    void ReportBought(const StoreItemModel& item) const;
    void CloseIfEmpty();

    std::shared_ptr<StoreWindowPayload> _payload;
    StoreWindowServices& _services;
    Helmsa::IBindable<StoreItems> _items;
    Helmsa::Mutable<int> _purchasesRunning{0};
    bool _isOpened = false;
    bool _bannerWasShownOnOpening = false;
};

} // namespace Corvantis::Tessary
