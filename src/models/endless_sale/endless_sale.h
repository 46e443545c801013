// One running endless sale: its chain of offers, its two cooldowns and its time.
#pragma once

#include "models/endless_sale/offer_chain.h"

namespace Corvantis::Tessary {

class ITimeManager;

/// Keeps the state entry up to date; saving it is the service's business.
class EndlessSaleModel {
public:
    using Timer = Helmsa::IBindable<std::optional<Ticks>>;

    EndlessSaleModel(const EndlessSaleEventDataModel& data, std::shared_ptr<EndlessSaleStateModel> state,
                     const ITimeManager& time, Helmsa::IBindable<bool> isStoreReady, Engine::Random& random);

    /// Raised by every `Update` from the one after the time ran out.
    Helmsa::Event<> OnDateExpired;
    Helmsa::Event<> ClaimCooldownFinished;

    const std::string& Id() const { return _state->Id; }
    EndlessSaleLayoutType LayoutType() const { return _state->LayoutType; }
    bool IsFullLayout() const { return LayoutType() == EndlessSaleLayoutType::Full; }
    EndlessSaleEventStateType StateType() const { return _state->StateType; }
    ReportedSale Reported() const { return {Id(), IsFullLayout()}; }
    /// True while a sale with paid offers waits for the store.
    Helmsa::IBindable<bool> IsOffline() const { return _isOffline; }
    Timer TimeLeft() const { return _timeLeft; }
    /// What is left of the cooldown that holds back offers of that price; none when they can be claimed.
    Timer CooldownOf(EndlessSalePriceType priceType) const;

    bool IsStarted() const { return _state->IsStarted; }
    void StartEvent() { _state->IsStarted = true; }

    /// The window is due to open by itself: once when the sale is new, and again after so many returns to the game.
    bool ShouldBeShownFromLobby() const { return _shouldBeShownFromLobby; }
    void CountShownFromLobby() { SetShouldBeShownFromLobby(false); }
    void CountReturn(int returnsToShow);

    /// As many as the layout shows.
    std::vector<SaleOfferPtr> UpcomingOffers();
    /// Marks the offer and starts its cooldown. It checks neither the offer's place nor a running cooldown.
    void ProcessRewardClaim(EndlessSaleRewardItem& offer);

    void Update();

private:
    struct Cooldown {
        Ticks& EndUtc;
        Helmsa::Mutable<std::optional<Ticks>> Left;
    };

    void SetShouldBeShownFromLobby(bool isDue) { _shouldBeShownFromLobby = _state->ShouldBeShownFromLobby = isDue; }
    void Start(Cooldown& cooldown, int seconds);
    void CountDown(Cooldown& cooldown);

    std::shared_ptr<EndlessSaleStateModel> _state;
    const ITimeManager& _time;
    Helmsa::IBindable<bool> _isStoreReady;
    OfferChain _chain;
    Cooldown _paidCooldown;
    Cooldown _adCooldown;
    Helmsa::Mutable<std::optional<Ticks>> _noCooldown;
    Helmsa::Mutable<std::optional<Ticks>> _timeLeft;
    Helmsa::Mutable<bool> _isOffline;
    bool _shouldBeShownFromLobby;
};

} // namespace Corvantis::Tessary
