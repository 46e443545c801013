// The offers of a sale in the order in which they are claimed: the fixed ones, then generated ones without end.
#pragma once

#include "core/analytics/events/endless_sale_events.h"
#include "helmsa/mutable.h"
#include "models/endless_sale/endless_sale_records.h"

namespace Engine {
class Random;
}

namespace Corvantis::Tessary {

class EndlessSaleRewardItem {
public:
    EndlessSaleRewardItem(const EndlessSaleRewardModel& fixed, std::shared_ptr<EndlessSaleRewardStateModel> state);
    explicit EndlessSaleRewardItem(const std::shared_ptr<GeneratedEndlessSaleRewardStateModel>& generated);

    const std::string& Id() const { return _state->Id; }
    const std::string& InAppId() const { return _inAppId; }
    EndlessSalePriceType PriceType() const { return _priceType; }
    int CooldownSec() const { return _cooldownSec; }
    const std::vector<Reward>& Rewards() const { return _rewards; }
    bool WasTaken() const { return _wasTaken; }
    /// At the head of the window's queue. Only there does a cooldown show.
    Helmsa::IBindable<bool> IsNext() const { return _isNext; }
    ReportedSaleItem Reported() const;

    void SetIsNext(bool isNext) { _isNext.SetValue(isNext); }
    void TakeReward() { _wasTaken = _state->WasTaken = true; }
    /// Asks for an ad in place of money. It is not saved: the next run tries the store again.
    void FallBackToRewardPriceType();

private:
    std::string GetInfoString() const;

    std::shared_ptr<EndlessSaleRewardStateModel> _state;
    std::string _inAppId;
    EndlessSalePriceType _priceType;
    int _cooldownSec;
    std::vector<Reward> _rewards;
    bool _isGenerated;
    bool _wasTaken;
    Helmsa::Mutable<bool> _isNext;
};

using SaleOfferPtr = std::shared_ptr<EndlessSaleRewardItem>;

/// Writes what it generates, and where its rotations stand, straight into the state entry.
class OfferChain {
public:
    /// Why no chain can be built from the event, or nothing.
    static std::string FindFault(const EndlessSaleEventsModel& event);

    OfferChain(const EndlessSaleEventDataModel& data, EndlessSaleStateModel& state, Engine::Random& random);

    /// Whether any offer, now or later, costs money.
    bool NeedsStore() const { return _needsStore; }
    /// The first `count` unclaimed offers. Generates whole blocks until there are that many.
    std::vector<SaleOfferPtr> Upcoming(std::size_t count);

private:
    void AddFixed(const EndlessSaleRewardModel& offer);
    void GenerateBlock();
    void Generate(const EndlessSaleRewardModel& pattern, EndlessSalePriceType priceType, int cooldownSec);

    EndlessSaleRandomElementsModel _rules;
    EndlessSaleStateModel& _state;
    Engine::Random& _random;
    std::vector<SaleOfferPtr> _offers;
    bool _needsStore;
};

} // namespace Corvantis::Tessary
