// Checks a downloaded sale, restores its offers from the state entry, and generates further ones.
#include "models/endless_sale/offer_chain.h"

#include "engine/json/json.h"
#include "engine/scene/random.h"
#include "helmsa/logger.h"
#include "models/rewards/reward_ids.h"

#include <limits>

namespace Corvantis::Tessary {
namespace {

using Offers = std::vector<EndlessSaleRewardModel>;

/// A block is generated, and saved, whole.
constexpr int MostGiftsInBlock = 1000;
constexpr std::int64_t LastSerialNumber = std::numeric_limits<std::int64_t>::max() - 1;

struct RewardInfo {
    std::string Id;
    double Amount = 0;

    void Keys(auto& key) {
        key("id", Id);
        key("amount", Amount);
    }
};

struct OfferInfo {
    std::string Id;
    std::string InAppId;
    std::string Type;
    std::string IsGenerated;
    std::vector<RewardInfo> Rewards;

    void Keys(auto& key) {
        key("id", Id);
        key("inAppId", InAppId);
        key("type", Type);
        key("isGenerated", IsGenerated);
        key("rewards", Rewards);
    }
};

std::string FindFaultIn(const Offers& offers) {
    for (const EndlessSaleRewardModel& offer : offers) {
        if (!offer.Rewards)
            return "the offer \"" + offer.Id + "\" has no Rewards.";
        if (std::ranges::count(*offer.Rewards, RewardIds::EndlessSaleItemUnlock, &Reward::Id) > 0)
            return "the offer \"" + offer.Id + "\" would unlock itself.";
    }
    return {};
}

/// `position` is the place after the template that was used last.
const EndlessSaleRewardModel& NextInRotation(const Offers& templates, int& position) {
    const int index = std::max(position, 0) % static_cast<int>(templates.size());
    position = index + 1;
    return templates[index];
}

} // namespace

EndlessSaleRewardItem::EndlessSaleRewardItem(const EndlessSaleRewardModel& fixed,
                                             std::shared_ptr<EndlessSaleRewardStateModel> state)
    : _state(std::move(state)), _inAppId(fixed.InAppId), _priceType(ParsePriceType(fixed.PriceType)),
      _cooldownSec(fixed.CooldownSec), _rewards(*fixed.Rewards), _isGenerated(false), _wasTaken(_state->WasTaken) {}

EndlessSaleRewardItem::EndlessSaleRewardItem(const std::shared_ptr<GeneratedEndlessSaleRewardStateModel>& generated)
    : _state(generated), _inAppId(generated->InAppId), _priceType(generated->PriceType),
      _cooldownSec(generated->CooldownSec), _rewards(generated->Rewards), _isGenerated(true),
      _wasTaken(generated->WasTaken) {}

ReportedSaleItem EndlessSaleRewardItem::Reported() const {
    return {GetInfoString(), _priceType, _isGenerated};
}

void EndlessSaleRewardItem::FallBackToRewardPriceType() {
    _priceType = EndlessSalePriceType::Reward;
    Helmsa::Logger::LogWarning("EndlessSaleItem price fallback id = " + Id() + ", inAppId = " + _inAppId);
}

std::string EndlessSaleRewardItem::GetInfoString() const {
    OfferInfo info{.Id = Id(),
                   .InAppId = _inAppId,
                   .Type = Events::SalePriceText(_priceType),
                   .IsGenerated = _isGenerated ? "true" : "false"};
    for (const Reward& reward : _rewards)
        info.Rewards.push_back({reward.Id, reward.Value});
    return Engine::WriteJson(info);
}

std::string OfferChain::FindFault(const EndlessSaleEventsModel& event) {
    const auto& data = event.EventDataModel;
    if (!data || !data->Elements || !data->RandomElements)
        return "it lacks EventDataModel, Elements or RandomElements.";
    const EndlessSaleRandomElementsModel& rules = *data->RandomElements;
    if (!rules.FreeGifts || !rules.PaidGifts)
        return "it lacks FreeGifts or PaidGifts.";

    const int mostGifts = std::max(rules.FreeGiftsMin, rules.FreeGiftsMax);
    if (rules.PaidGifts->empty() || (mostGifts > 0 && rules.FreeGifts->empty()))
        return "it has no templates to generate offers from.";
    if (mostGifts > MostGiftsInBlock)
        return "its blocks are unreasonably long.";

    for (const Offers* offers : {&*data->Elements, &*rules.FreeGifts, &*rules.PaidGifts})
        if (std::string fault = FindFaultIn(*offers); !fault.empty())
            return fault;
    return {};
}

OfferChain::OfferChain(const EndlessSaleEventDataModel& data, EndlessSaleStateModel& state, Engine::Random& random)
    : _rules(*data.RandomElements), _state(state), _random(random),
      _needsStore(ParsePriceType(_rules.PaidType) == EndlessSalePriceType::Paid) {
    for (const EndlessSaleRewardModel& offer : *data.Elements)
        AddFixed(offer);
    for (const auto& generated : state.GeneratedRewardStateModels)
        if (generated && !generated->WasTaken)
            _offers.push_back(std::make_shared<EndlessSaleRewardItem>(generated));
}

std::vector<SaleOfferPtr> OfferChain::Upcoming(std::size_t count) {
    std::erase_if(_offers, [](const SaleOfferPtr& offer) { return offer->WasTaken(); });
    while (_offers.size() < count)
        GenerateBlock();
    return {_offers.begin(), _offers.begin() + static_cast<std::ptrdiff_t>(count)};
}

void OfferChain::AddFixed(const EndlessSaleRewardModel& offer) {
    const auto entry = FindOrAddEntry(_state.RewardStateModels, {.Id = offer.Id});
    _offers.push_back(std::make_shared<EndlessSaleRewardItem>(offer, entry));
    _needsStore |= _offers.back()->PriceType() == EndlessSalePriceType::Paid;
}

void OfferChain::GenerateBlock() {
    const auto [fewest, most] = std::minmax(_rules.FreeGiftsMin, _rules.FreeGiftsMax);
    for (int gifts = _random.Range(fewest, most + 1); gifts > 0; --gifts)
        Generate(NextInRotation(*_rules.FreeGifts, _state.NextFreeRewardGenerateIndex), EndlessSalePriceType::Free, 0);
    Generate(NextInRotation(*_rules.PaidGifts, _state.NextPaidRewardGenerateIndex), ParsePriceType(_rules.PaidType),
             _rules.PaidCooldownSec);
}

void OfferChain::Generate(const EndlessSaleRewardModel& pattern, EndlessSalePriceType priceType, int cooldownSec) {
    const std::int64_t serial = _state.GlobalRewardGenerateIndex;
    _state.GlobalRewardGenerateIndex = serial < LastSerialNumber ? serial + 1 : 0;

    const auto entry = std::make_shared<GeneratedEndlessSaleRewardStateModel>();
    entry->Id = pattern.Id + "_" + std::to_string(serial);
    entry->InAppId = pattern.InAppId;
    entry->PriceType = priceType;
    entry->CooldownSec = cooldownSec;
    entry->Rewards = *pattern.Rewards;
    _state.GeneratedRewardStateModels.push_back(entry);
    _offers.push_back(std::make_shared<EndlessSaleRewardItem>(entry));
}

} // namespace Corvantis::Tessary
