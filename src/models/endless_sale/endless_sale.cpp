// The sale's end follows the device's clock; its cooldowns follow the game's, which a change of date does not move.
#include "models/endless_sale/endless_sale.h"

#include "core/time/time_manager.h"
#include "models/meta_events/meta_event_countdown.h"

namespace Corvantis::Tessary {
namespace {

constexpr std::size_t HalfRewardsCount = 6;
constexpr std::size_t FullRewardsCount = 3;

} // namespace

// The members read `_state`, as the parameter has been moved from; `_state` must therefore stay
// declared before them. Each cooldown's `EndUtc` refers into the state entry, so starting one also
// updates what gets saved.
EndlessSaleModel::EndlessSaleModel(const EndlessSaleEventDataModel& data, std::shared_ptr<EndlessSaleStateModel> state,
                                   const ITimeManager& time, Helmsa::IBindable<bool> isStoreReady,
                                   Engine::Random& random)
    : _state(std::move(state)), _time(time), _isStoreReady(std::move(isStoreReady)), _chain(data, *_state, random),
      _paidCooldown{_state->NextPaidRewardCollectTimestampUtc}, _adCooldown{_state->NextAdRewardCollectTimestampUtc},
      _timeLeft(_state->TimeTo - time.DeviceNowLocal()), _isOffline(_chain.NeedsStore()),
      _shouldBeShownFromLobby(_state->ShouldBeShownFromLobby || !_state->IsStarted) {
    // `Left` is still empty here, so a cooldown that ran out before the model was built raises no
    // `ClaimCooldownFinished`.
    CountDown(_paidCooldown);
    CountDown(_adCooldown);
}

EndlessSaleModel::Timer EndlessSaleModel::CooldownOf(EndlessSalePriceType priceType) const {
    switch (priceType) {
    case EndlessSalePriceType::Paid: return _paidCooldown.Left;
    case EndlessSalePriceType::Reward: return _adCooldown.Left;
    default: return _noCooldown;
    }
}

void EndlessSaleModel::CountReturn(int returnsToShow) {
    // Returns aren't counted while the window is already due. With `returnsToShow` at 3, two
    // returns only raise the count; the third makes the window due and resets the count to 0.
    if (_shouldBeShownFromLobby || ++_state->FocusCount < returnsToShow)
        return;
    SetShouldBeShownFromLobby(true);
    _state->FocusCount = 0;
}

std::vector<SaleOfferPtr> EndlessSaleModel::UpcomingOffers() {
    std::vector<SaleOfferPtr> offers = _chain.Upcoming(IsFullLayout() ? FullRewardsCount : HalfRewardsCount);
    _state->FirstUnclaimedRewardIsFree = offers.front()->PriceType() == EndlessSalePriceType::Free;
    return offers;
}

void EndlessSaleModel::ProcessRewardClaim(EndlessSaleRewardItem& offer) {
    if (offer.PriceType() == EndlessSalePriceType::Paid)
        Start(_paidCooldown, offer.CooldownSec());
    else if (offer.PriceType() == EndlessSalePriceType::Reward)
        Start(_adCooldown, offer.CooldownSec());
    offer.TakeReward();
}

void EndlessSaleModel::Update() {
    // Goes one way: once the store has been ready, the sale doesn't turn offline again.
    if (_isStoreReady.Value())
        _isOffline.SetValue(false);
    CountDown(_paidCooldown);
    CountDown(_adCooldown);

    if (CountDownToEnd(_timeLeft, _state->TimeTo, _time.DeviceNowLocal()))
        OnDateExpired();
}

void EndlessSaleModel::Start(Cooldown& cooldown, int seconds) {
    const Ticks duration = seconds * TicksPerSecond;
    cooldown.EndUtc = _time.CurrentTimestampUtc().Value() + duration;
    // Even 0 seconds sets a value, so the cooldown holds until the next `CountDown` clears it.
    cooldown.Left.SetValue(duration);
}

void EndlessSaleModel::CountDown(Cooldown& cooldown) {
    const Ticks now = _time.CurrentTimestampUtc().Value();
    if (cooldown.EndUtc > now) {
        cooldown.Left.SetValue(cooldown.EndUtc - now);
    } else if (cooldown.Left.Value()) {
        // Cleared before the event, so listeners already find the offers claimable. The check on
        // `Left` makes it fire once per cooldown.
        cooldown.Left.SetValue(std::nullopt);
        ClaimCooldownFinished();
    }
}

} // namespace Corvantis::Tessary
