// A claim may outlast its window and its sale, so it runs in a service and checks for both after every wait.
#include "views/endless_sale/offer_claim.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/store_events.h"
#include "core/storage/save_status.h"
#include "core/ui/overlays/message_payload.h"
#include "core/ui/overlays/spinner_payload.h"
#include "core/ui/overlays/toast_service.h"
#include "core/view_management/view_names.h"
#include "helmsa/logger.h"
#include "models/ads/ads.h"
#include "models/endless_sale/endless_sale_service.h"
#include "models/levels/levels.h"
#include "models/purchase/products.h"
#include "models/purchase/purchase.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"
#include "views/reward/floating_rewards.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

constexpr const char* AdPlacement = "endless_sale_reward";
constexpr const char* ScreenName = "endless_sale";
constexpr double LongestWaitForAd = 3;
constexpr Engine::Vec2 FloatingOffset{0, 0.07f};
// Rewards take off one after another: the first at 0, the second at 0.2, the third at 0.4.
constexpr float FloatingDelayStep = 0.2f;

// The fields hold services only. What belongs to one claim travels in the coroutines' parameters,
// by value, since a reference could dangle once the caller has moved on during a wait.
class OfferClaims final : public IOfferClaims, public Helmsa::Owner {
public:
    OfferClaims(IEndlessSaleService& service, IAdService& ads, IPurchaseService& purchases,
                IFloatingRewardsService& floatingRewards, ILevelModel& levels, IToastService& toasts,
                IAnalyticsService& analytics, Plinthos::IViewManager& views, Engine::Scheduler& scheduler)
        : _service(service), _ads(ads), _purchases(purchases), _floatingRewards(floatingRewards), _levels(levels),
          _toasts(toasts), _analytics(analytics), _views(views), _scheduler(scheduler) {}

    // Runs in a fixed order: report the attempt, pay, book, then show. A false result does not
    // mean that nothing was booked, as it is also the answer when the window or the sale ended
    // after the payment.
    Promise<bool> TryTakeReward(OfferClaim claim) override {
        const SaleOfferPtr offer = _service.GetFirstClaimableReward();
        // Leaves before the attempt is reported, so a claim with nothing to take, or for a
        // replaced sale, sends no events.
        if (!offer || !IsSaleRunning(claim))
            co_return false;

        Report(Events::EndlessSaleItemClaimAttempt, claim, *offer);
        if (!co_await TryPurchaseReward(claim, offer)) {
            // The report also carries a state name that the service gives at that moment, so a
            // failure is left out once the service has gone on to another sale.
            if (IsSaleRunning(claim))
                Report(Events::EndlessSaleItemClaimFailed, claim, *offer);
            co_return false;
        }
        // Nothing is checked between payment and booking: the offer held since the start is booked
        // even if the window or the sale ended during the wait.
        _service.ProcessRewardClaim(offer, claim.IsAutoOpen);
        // The show asks the card for its rewards' nodes, which must not be touched after the view
        // is gone.
        if (!claim.Window.IsEnded())
            co_await ShowFloatingRewards(claim);
        // Asked again because the show itself waits over many frames.
        co_return IsSaleRunning(claim) && !claim.Window.IsEnded();
    }

private:
    /// A sale that has taken over from the card's does not count: the window shows none of its offers.
    bool IsSaleRunning(const OfferClaim& claim) const { return _service.MetaEvent().get() == &claim.Card->Sale(); }

    void Report(auto makeEvent, const OfferClaim& claim, const EndlessSaleRewardItem& offer) const {
        _analytics.FireEvent(makeEvent(claim.Card->Sale().Reported(), claim.IsAutoOpen,
                                       _service.GetFirstUnclaimableRewardStateName(), offer.Reported()));
    }

    Promise<bool> TryPurchaseReward(OfferClaim claim, SaleOfferPtr offer) {
        switch (offer->PriceType()) {
        case EndlessSalePriceType::Free: co_return true;
        case EndlessSalePriceType::Reward: co_return co_await WatchAd(claim, offer->Id());
        case EndlessSalePriceType::Paid: co_return co_await Buy(offer->InAppId());
        }
        // Reached only by a price type without a case; false keeps such an offer from being booked
        // unpaid.
        Helmsa::Logger::LogError(fmt::format("Endless sale price type {} unhandled", int(offer->PriceType())));
        co_return false;
    }

    Promise<bool> WatchAd(OfferClaim claim, std::string offerId) {
        // An ad that is ready skips the wait, and the rotator with it.
        if (!_ads.IsRewardedReady().Value() && !co_await WaitForAd(claim)) {
            _toasts.ShowToast("COMMON_ERROR_DESC");
            co_return false;
        }
        // The wait may have outlived the sale, so this is checked before the player is made to
        // watch an ad.
        if (!IsSaleRunning(claim))
            co_return false;
        co_return co_await _ads.ShowRewarded(AdPlacement, offerId);
    }

    // Polls once a frame until an ad is ready, the window ends or the time is up. The rotator flag
    // also disables the card's button meanwhile.
    Promise<bool> WaitForAd(OfferClaim claim) {
        claim.Card->SetAdRotatorShown(true);
        const double deadline = _scheduler.RealTime() + LongestWaitForAd;
        while (!_ads.IsRewardedReady().Value() && !claim.Window.IsEnded() && _scheduler.RealTime() < deadline)
            co_await _scheduler.NextFrame(this);
        // The claim shares ownership of the view model, so the flag can be reset even when the
        // window has ended.
        claim.Card->SetAdRotatorShown(false);
        // Readiness is asked anew instead of inferred from how the loop ended, so an ad that
        // arrives right at the deadline still counts.
        co_return _ads.IsRewardedReady().Value() && !claim.Window.IsEnded();
    }

    Promise<bool> Buy(std::string productId) {
        // Read once before the purchase, so that the attempt and its outcome are reported with the
        // same level.
        const int level = _levels.CurrentLevelNumber();
        // The dashboards expect the product where other screens report their paywall.
        const auto report = [&](const char* stage, const std::string& error) {
            _analytics.FireEvent(
                Events::PurchaseGeneral(stage, Paywalls::EndlessSale, error, productId, level, productId, ScreenName));
        };
        report("attempt", {});
        // The spinner belongs to the inner coroutine, whose locals are destroyed before this one
        // resumes, so its closing is triggered before a message opens.
        const PurchaseResult result = co_await PurchaseBehindSpinner(productId);
        report(result.Success ? "success" : "fail", result.Message);

        if (result.Success)
            _analytics.FireEvent(Events::PurchaseCoins(productId, _levels.CurrentLevelNumber(), productId, ScreenName));
        else if (result.IsUnsaved)
            co_await _views.Open(LayerNames::MessageLayer, ViewNames::Message,
                                 std::make_shared<MessagePayload>(SaveWarningKeys::Title, SaveWarningKeys::Description,
                                                                  "OK", MessageType::Error));
        else
            co_await _views.Open(
                LayerNames::MessageLayer, ViewNames::Message,
                std::make_shared<MessagePayload>("ERROR", "PURCHASE_ERROR_DESC", "OK", MessageType::Error));
        co_return result.Success;
    }

    Promise<PurchaseResult> PurchaseBehindSpinner(std::string productId) {
        const auto spinner = std::make_shared<SpinnerPayload>();
        // Set up before the first wait, so the spinner is told to close on every way out, an
        // exception included.
        const Helmsa::ScopeExit closeSpinner([&] { spinner->CloseTrigger.Trigger(); });
        co_await _views.Open(LayerNames::MessageLayer, ViewNames::Spinner, spinner);
        co_return co_await _purchases.Purchase(productId, Paywalls::EndlessSale);
    }

    Promise<> ShowFloatingRewards(OfferClaim claim) {
        // The reference holds through the waits because the claim owns the card, and the card its
        // payload and offer.
        const std::vector<Reward>& rewards = claim.Card->Offer().Rewards();
        // The callbacks share the counter, since the show may stop waiting when the window ends
        // while rewards are still in flight.
        const auto floating = std::make_shared<std::size_t>(rewards.size());
        for (std::size_t i = 0; i < rewards.size(); ++i)
            _floatingRewards.ShowReward({.Reward = rewards[i],
                                         .LayerId = LayerNames::ScreenLayer,
                                         .TextStyle = claim.Card->TextStyle(true),
                                         .Delay = static_cast<float>(i) * FloatingDelayStep,
                                         .OnComplete = [floating] { --*floating; }},
                                        claim.Card->GetRewardRectTransformAtIndex(i), FloatingOffset);
        // With no rewards the counter starts at zero and nothing is waited for.
        while (*floating > 0 && !claim.Window.IsEnded())
            co_await _scheduler.NextFrame(this);
    }

    IEndlessSaleService& _service;
    IAdService& _ads;
    IPurchaseService& _purchases;
    IFloatingRewardsService& _floatingRewards;
    ILevelModel& _levels;
    IToastService& _toasts;
    IAnalyticsService& _analytics;
    Plinthos::IViewManager& _views;
    Engine::Scheduler& _scheduler;
};

} // namespace

void InstallEndlessSaleClaims(Plinthos::Installer& installer) {
    installer.FastBind<OfferClaims, IOfferClaims>();
}

} // namespace Corvantis::Tessary
