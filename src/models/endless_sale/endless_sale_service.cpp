// Runs the current sale, decides when its window is due, and grants what is claimed.
#include "models/endless_sale/endless_sale_service.h"

#include "core/analytics/analytics_service.h"
#include "core/application/updater.h"
#include "core/application/work_priority_queue.h"
#include "core/config/remote_config.h"
#include "core/view_management/view_names.h"
#include "helmsa/logger.h"
#include "models/endless_sale/endless_sale.h"
#include "models/meta_events/base_meta_event_service.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/purchase/products.h"
#include "models/purchase/purchase.h"
#include "models/rewards/rewards.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Logger;
using Helmsa::Promise;

// Wraps the scheduled event and its saved entry in an `EndlessSaleModel`, which `Update` drives
// until its time runs out. `_displayedItems` links the rest: the window fills it, the getters read
// it, and claims by the window or by a bought product's reward both end in `ProcessRewardClaim`.
class EndlessSaleService final
    : public BaseMetaEventService<IEndlessSaleService, EndlessSaleEventsModel, EndlessSaleState>,
      public IUpdater,
      public Plinthos::IInitializable {
public:
    EndlessSaleService(MetaEventServices& services, IPurchaseModel& purchaseModel, IPurchaseService& purchases,
                       IRewardsService& rewards, IEndlessSaleConfigModel& config, IWorkPriorityQueue& lobbyWork,
                       IProceduralAnimationService& flyOuts, ITutorialsService& tutorials,
                       Plinthos::IViewManager& views, Engine::Random& random)
        : BaseMetaEventService(services,
                               {"EndlessSale", "EndlessSale", "v1", &RemoteConfigModel::EndlessSaleEventStorageUrl}),
          _purchaseModel(purchaseModel), _purchases(purchases), _rewards(rewards), _config(config),
          _lobbyWork(lobbyWork), _flyOuts(flyOuts), _tutorials(tutorials), _views(views), _random(random) {}

    void Initialize() override {
        _rewards.AddHandler(RewardIds::EndlessSaleItemUnlock, [this](float) { OnOfferBought(); });
        _tutorials.AddCondition(EndlessSaleTutorials::FirstVisit);
        // Holds for an ad offer as well as for a paid one, and also while no offer is listed.
        _tutorials.AddCondition(EndlessSaleTutorials::FirstPaidReward,
                                [this] { return !IsFirstClaimableRewardFree(); });
    }

    void Update(float) override {
        // The local copy keeps the model alive while its own `Update` raises `OnDateExpired`,
        // whose handler drops the sale.
        if (const auto sale = MetaEvent())
            sale->Update();
    }

    Promise<> OpenScreen(bool isAutoOpen) override {
        _lobbyWork.Clear();
        _flyOuts.StopAnimation();
        _flyOuts.SetAnimationsGlobalState(StateType::EndlessSale);
        co_await _views.Open(LayerNames::ScreenLayer,
                             MetaEvent()->IsFullLayout() ? ViewNames::EndlessSaleFullRewardsWindow
                                                         : ViewNames::EndlessSaleHalfRewardsWindow,
                             std::make_shared<EndlessSaleWindowPayload>(isAutoOpen));
    }

    std::vector<SaleOfferPtr> GetRewardsToDisplay(bool updateFirstNext, bool isAutoOpen) override {
        _displayedItems = MetaEvent()->UpcomingOffers();
        // Works on `_displayedItems`, so the list must be filled first. Turning a paid offer into
        // an ad offer doesn't affect the free flag that `UpcomingOffers` has just stored in the
        // state.
        ReplaceUnlistedProducts(isAutoOpen);
        if (updateFirstNext)
            _displayedItems.front()->SetIsNext(true);
        return _displayedItems;
    }

    SaleOfferPtr GetFirstClaimableReward() const override { return Unclaimed(0); }

    bool IsFirstClaimableRewardFree() const override {
        const SaleOfferPtr offer = GetFirstClaimableReward();
        return offer && offer->PriceType() == EndlessSalePriceType::Free;
    }

    std::string GetFirstUnclaimableRewardStateName() const override {
        // Place 1 is the offer behind the claimable one. With a claimed offer, a free one and a
        // paid one listed, this finds the paid one and gives "paid", or "cooldown" while the paid
        // cooldown runs.
        const SaleOfferPtr offer = Unclaimed(1);
        if (!offer)
            return "Unknown";
        // The list outlives its sale, so there may be offers but no model to ask.
        if (MetaEvent() && MetaEvent()->CooldownOf(offer->PriceType()).Value())
            return "cooldown";
        switch (offer->PriceType()) {
        case EndlessSalePriceType::Free: return "free";
        case EndlessSalePriceType::Reward: return "reward";
        case EndlessSalePriceType::Paid: return "paid";
        }
        return "Unknown";
    }

    void ProcessRewardClaim(const SaleOfferPtr& offer, bool isAutoOpen) override {
        const auto sale = MetaEvent();
        if (!offer && sale)
            Logger::LogError("Trying to claim NULL reward by Endless Sale");
        // A purchase that outlasts its window is claimed twice: by its product's reward, and by the window's flow.
        if (!offer || offer->WasTaken())
            return;

        for (const Reward& reward : offer->Rewards())
            _rewards.CollectReward(reward);
        // Once the sale is over its entry has left the state, so there is nothing to save; marking
        // the offer is enough to stop a second grant.
        if (!sale)
            return offer->TakeReward();
        // Must come before the claim, while this offer still counts as unclaimed. With a free, a
        // paid and another free offer listed, claiming the first reports "paid" as the next state;
        // afterwards the places would have shifted by one, and a cooldown could have started.
        _services.Analytics.FireEvent(Events::EndlessSaleItemCollected(
            sale->Reported(), isAutoOpen, GetFirstUnclaimableRewardStateName(), offer->Reported()));
        sale->ProcessRewardClaim(*offer);
        SaveState();
    }

    void SetPurchaseHandlingByWindow(bool isHandledByWindow) override {
        _isPurchaseHandlingByWindow = isHandledByWindow;
    }

private:
    Promise<> CreateEventItem(EventModelPtr event) override {
        // Not left to `FindFault`: a faulty sale would then look like no sale, and cost the player their place in it.
        if (const std::string fault = event ? OfferChain::FindFault(*event) : ""; !fault.empty())
            Logger::LogWarning("Endless Sale. Skipping the event \"" + event->Id + "\": " + fault);
        else if (event)
            Run(*event);
        else
            ClearCompletedEvents();
        // Nothing here is awaited; this statement is what makes the body a coroutine and so yields
        // the `Promise<>`.
        co_return;
    }

    // Dereferences `EventDataModel` unchecked, so it may only be called with an event in which
    // `FindFault` found nothing.
    void Run(const EndlessSaleEventsModel& event) {
        const auto sale = std::make_shared<EndlessSaleModel>(*event.EventDataModel, EntryFor(event), _services.Time,
                                                             _purchaseModel.Enabled(), _random);
        sale->OnDateExpired.Add(this, &EndlessSaleService::OnDateExpired);
        if (sale->IsStarted()) {
            // Taking up a sale that has already started counts as one return, without the minimum
            // absence that `OnApplicationFocus` asks for.
            sale->CountReturn(ReturnRules().FocusCountToShow);
        } else {
            // Comes after the model is built, because its constructor takes an unstarted sale as
            // the sign that the window is due.
            sale->StartEvent();
            _services.Analytics.FireEvent(Events::EndlessSaleEventStarted(sale->Reported()));
        }
        SetMetaEvent(sale);
    }

    /// A sale whose layout has changed starts afresh.
    std::shared_ptr<EndlessSaleStateModel> EntryFor(const EndlessSaleEventsModel& event) {
        auto& entries = State().EventStateModels;
        const EndlessSaleLayoutType layout = ParseLayoutType(event.EventDataModel->RewardsLayoutType);
        if (auto entry = FindEntry(entries, event.Id); entry && entry->LayoutType == layout)
            return entry;

        // The outdated entry goes first, so that `ClearCompletedEvents` reports only the other
        // sales as completed and not the one about to start afresh.
        RemoveEntry(entries, event.Id);
        ClearCompletedEvents();
        auto entry = AddEntry(entries, event);
        entry->LayoutType = layout;
        return entry;
    }

    void ClearCompletedEvents() {
        // Empties the saved list and reports from the old one. These sales have no model, so the
        // stored `FirstUnclaimedRewardIsFree` stands in for a look at their offers.
        for (const auto& entry : std::exchange(State().EventStateModels, {}))
            if (entry)
                _services.Analytics.FireEvent(Events::EndlessSaleEventCompleted(
                    {entry->Id, entry->LayoutType == EndlessSaleLayoutType::Full}, entry->FirstUnclaimedRewardIsFree));
    }

    void OnDateExpired() {
        const auto sale = MetaEvent();
        if (_services.Analytics.IsInit())
            _services.Analytics.FireEvent(
                Events::EndlessSaleEventCompleted(sale->Reported(), IsFirstClaimableRewardFree()));
        RemoveEntry(State().EventStateModels, sale->Id());
        // `_displayedItems` is left as it is, so a purchase that completes after the end can still
        // be granted.
        SetMetaEvent(nullptr);
        SaveState();
    }

    void OnApplicationFocus(bool isFocus, float lastStateDuration) override {
        if (const auto sale = MetaEvent(); sale && isFocus) {
            const EndlessSaleConfig rules = ReturnRules();
            // On regaining focus the last state is the time spent away. With a threshold of 30
            // seconds, an absence of 12 is ignored and one of 45 counts as a return.
            if (lastStateDuration >= static_cast<float>(rules.UnfocusedSecToCountFocus))
                sale->CountReturn(rules.FocusCountToShow);
        }
        BaseMetaEventService::OnApplicationFocus(isFocus, lastStateDuration);
    }

    // The remote rules apply as a whole, and only if present and enabled; otherwise all values
    // come from `_config`. The two are never mixed.
    EndlessSaleConfig ReturnRules() const {
        const RemoteConfigPtr remote = _services.RemoteConfig.RemoteConfig().Value();
        const bool isRemote = remote && remote->EndlessSaleRemoteConfig && remote->EndlessSaleRemoteConfig->IsEnabled;
        return isRemote ? *remote->EndlessSaleRemoteConfig : *_config;
    }

    AnalyticsEvent GetErrorAnalyticsEvent(const std::string&) const override {
        return Events::EndlessSaleDownloadError();
    }

    void ReplaceUnlistedProducts(bool isAutoOpen) const {
        const ProductIds products = _purchases.GetProducts(Paywalls::EndlessSale).Value();
        for (const SaleOfferPtr& offer : _displayedItems) {
            if (offer->PriceType() != EndlessSalePriceType::Paid || std::ranges::count(products, offer->InAppId()) > 0)
                continue;
            // Reported before the fallback, so that the event describes the offer while it is
            // still a paid one.
            _services.Analytics.FireEvent(
                Events::EndlessSaleIapItemPriceChanged(MetaEvent()->Reported(), isAutoOpen, offer->Reported()));
            offer->FallBackToRewardPriceType();
        }
    }

    SaleOfferPtr Unclaimed(int place) const {
        for (const SaleOfferPtr& offer : _displayedItems)
            if (!offer->WasTaken() && place-- == 0)
                return offer;
        return nullptr;
    }

    void OnOfferBought() {
        // The window claims the offer in its own flow, so the handler leaves it alone.
        if (_isPurchaseHandlingByWindow)
            return;
        // A product can be bought before the window has ever built the list. It is built here
        // without marking the first offer as next. With neither list nor sale, the claim below
        // gets null and does nothing.
        if (_displayedItems.empty() && MetaEvent())
            GetRewardsToDisplay(false, false);
        ProcessRewardClaim(GetFirstClaimableReward(), false);
    }

    IPurchaseModel& _purchaseModel;
    IPurchaseService& _purchases;
    IRewardsService& _rewards;
    IEndlessSaleConfigModel& _config;
    IWorkPriorityQueue& _lobbyWork;
    IProceduralAnimationService& _flyOuts;
    ITutorialsService& _tutorials;
    Plinthos::IViewManager& _views;
    Engine::Random& _random;
    // Replaced by each `GetRewardsToDisplay` and never cleared, not even when the sale ends.
    std::vector<SaleOfferPtr> _displayedItems;
    bool _isPurchaseHandlingByWindow = false;
};

} // namespace

void InstallEndlessSale(Plinthos::Installer& installer) {
    installer.FastBind<EndlessSaleService, IEndlessSaleService>().ForServices<IUpdater>();
}

} // namespace Corvantis::Tessary
