// The price list, with a game mode's prices laid over it, and what each purchase does.
#include "models/coins/coins_purchases.h"

#include "core/config/coins_config.h"
#include "models/coins/coins.h"
#include "models/game_field/game_field_service.h"
#include "models/game_mode/game_mode.h"
#include "models/lives/lives.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"

#include <map>
#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

// Turns configured prices into purchases, lays a game mode's prices over them and carries out what
// is bought. A purchase for coins looks up its level, takes the price, runs the activator and then
// raises PurchaseDone, while one paid by an ad goes straight to the activator. Configured entries
// are added only where an id is free and mode entries overwrite, so the mode's price wins
// whichever comes first. Lookups throw until the list has been filled.
Purchase MakePurchase(const PurchaseConfig& config) {
    Purchase purchase{.Id = config.Id};
    // The prices decide how many levels there are. With prices 100 and 200 and the single value
    // 30, level 0 gives 30 and level 1 gives 0; values or rewards beyond the last price are
    // ignored.
    for (std::size_t index = 0; index < config.Prices.size(); ++index) {
        purchase.Levels.push_back({
            .Id = config.Id,
            .Level = static_cast<int>(index),
            .Price = config.Prices[index],
            .Value = index < config.Values.size() ? config.Values[index] : 0,
            .Reward = index < config.Rewards.size() ? std::optional(config.Rewards[index]) : std::nullopt,
        });
    }
    return purchase;
}

class PurchaseActivator {
public:
    PurchaseActivator(IGameFieldService& field, ILivesModel& lives, ILivesService& livesService,
                      IRewardsService& rewards)
        : _field(field), _lives(lives), _livesService(livesService), _rewards(rewards) {}

    // The id selects a built-in effect. An id that matches none of the three gives only its
    // reward, so such a purchase can be added through the configuration alone.
    void ActivatePurchase(const PurchaseLevel& purchase) {
        if (purchase.Id == PurchaseIds::ClearStash)
            _field.ClearStash();
        else if (purchase.Id == PurchaseIds::AddTime)
            _field.AddTime(purchase.Value, false);
        else if (purchase.Id == PurchaseIds::RefillLives)
            _livesService.AddLives(_lives.MaxLives());

        // Not part of the chain above: a level that adds time can carry a reward as well.
        if (purchase.Reward)
            _rewards.CollectReward(*purchase.Reward);
    }

private:
    IGameFieldService& _field;
    ILivesModel& _lives;
    ILivesService& _livesService;
    IRewardsService& _rewards;
};

class CoinsPurchaseService final : public ICoinsPurchaseModel, public ICoinsPurchaseService, public Helmsa::Owner {
public:
    CoinsPurchaseService(ICoinsEconomyConfigModel& config, ICoinsModel& coins, ICoinsService& coinsService,
                         IGameModeModel& gameMode, PurchaseActivator& activator)
        : _config(config), _coins(coins), _coinsService(coinsService), _gameMode(gameMode), _activator(activator) {
        _gameMode.Config().Bind(this, &CoinsPurchaseService::ApplyModePrices, false);
    }

    // The reference points into the map, where a mode's prices can overwrite the entry, so it
    // should not be kept across a change of mode.
    const Purchase& GetPurchase(const std::string& id) const override {
        const auto found = _purchases.find(id);
        if (found == _purchases.end())
            throw std::out_of_range("There is no coin purchase " + id);
        return found->second;
    }

    // A mode may have been announced already; its prices stay.
    void InitPurchases() override {
        for (const PurchaseConfig& entry : _config->PurchaseConfigs)
            _purchases.try_emplace(entry.Id, MakePurchase(entry));
    }

    bool CanMakePurchase(const std::string& id, int level) const override {
        return _coins.Coins().Value() >= GetPurchase(id).Item(level).Price;
    }

    bool TryMakePurchase(const std::string& id, int level, bool isInfinity) override {
        // A copy, because the activator and the PurchaseDone handlers run other code before the
        // last use of it. A level outside the list throws here, before coins are taken.
        const PurchaseLevel purchase = GetPurchase(id).Item(level);
        // An infinite purchase spends 0 and so takes the same path as a paid one.
        if (!_coinsService.TrySpent(isInfinity ? 0 : purchase.Price))
            return false;
        // Activation follows payment, so a refusal gives nothing, and the event comes last, when
        // the effect is already in place.
        _activator.ActivatePurchase(purchase);
        PurchaseDone(purchase.Id);
        return true;
    }

    void MakeAdPurchase(const std::string& id, int level) override {
        _activator.ActivatePurchase(GetPurchase(id).Item(level));
    }

private:
    // A mode that leaves the boosts alone leaves the prices alone too. A record without an easy section lays no
    // prices over the configured ones, whichever mode it chooses.
    void ApplyModePrices(const std::shared_ptr<const GameModeConfig>& config) {
        if (!config || !config->EasyGameModeConfig || _gameMode.ModeType().Value() == GameModeType::None)
            return;
        // The configured ones join later if the file is still loading; they never replace the mode's.
        if (_config.Initialized().Value())
            InitPurchases();
        const GameModeSettings& mode = _gameMode.Settings();
        if (mode.BoostersConfig.empty())
            return;
        // The entry is replaced whole, with its number of levels: if three prices were configured
        // and the mode lists one, only level 0 remains. Ids that the mode does not list keep their
        // configured prices.
        for (const PurchaseConfig& entry : mode.Prices)
            _purchases.insert_or_assign(entry.Id, MakePurchase(entry));
    }

    ICoinsEconomyConfigModel& _config;
    ICoinsModel& _coins;
    ICoinsService& _coinsService;
    IGameModeModel& _gameMode;
    PurchaseActivator& _activator;
    std::map<std::string, Purchase> _purchases;
};

} // namespace

void InstallCoinsPurchases(Plinthos::Installer& installer) {
    installer.FastBind<PurchaseActivator>();
    installer.FastBind<CoinsPurchaseService, ICoinsPurchaseModel, ICoinsPurchaseService>().Eager();
}

} // namespace Corvantis::Tessary
