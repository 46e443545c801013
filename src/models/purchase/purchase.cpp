// What the player owns, and the granting of what they have paid for.
#include "core/config/endless_sale_config.h"
#include "core/config/store_config.h"
#include "core/storage/storage_model.h"
#include "helmsa/logger.h"
#include "models/purchase/products.h"
#include "models/purchase/purchase_model.h"
#include "models/rewards/reward_ids.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <map>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Logger;
using Helmsa::Promise;

constexpr std::string_view SubscriptionKey = "PurchaseModel_SUBSCRIPTION";
constexpr std::string_view NoAdsKey = "PurchaseModel_NO_ADS";
constexpr const char* PurchasesKeyPrefix = "BOUGHT_PURCHASE_";

class PurchaseModel final : public IPurchaseMutableModel {
public:
    explicit PurchaseModel(IStorageModel& storage) : _storage(storage) {}

    Helmsa::IBindable<bool> Enabled() const override { return _enabled; }
    Helmsa::IBindable<bool> HasSubscription() const override { return _hasSubscription; }
    Helmsa::IBindable<bool> NoAds() const override { return _noAds; }

    void LoadData() override {
        _hasSubscription.SetValue(_storage.LoadBool(SubscriptionKey));
        _noAds.SetValue(_storage.LoadBool(NoAdsKey));
    }

    void SetEnabled(bool isEnabled) override { _enabled.SetValue(isEnabled); }

    void SetHasSubscription(bool hasSubscription) override {
        _storage.SaveBool(SubscriptionKey, hasSubscription);
        _hasSubscription.SetValue(hasSubscription);
    }

    void SetNoAds(bool isNoAds) override {
        _storage.SaveBool(NoAdsKey, isNoAds);
        _noAds.SetValue(isNoAds);
    }

private:
    IStorageModel& _storage;
    Helmsa::Mutable<bool> _enabled;
    Helmsa::Mutable<bool> _hasSubscription;
    Helmsa::Mutable<bool> _noAds;
};

class PurchaseService final : public IPurchaseService {
public:
    PurchaseService(IPurchaseProvider& provider, IRewardsService& rewards, IPurchaseMutableModel& model,
                    IStoreConfigModel& storeConfig, IEndlessSaleEventConfigModel& saleConfig, IStorageModel& storage)
        : _provider(provider), _rewards(rewards), _model(model), _storeConfig(storeConfig), _saleConfig(saleConfig),
          _storage(storage) {}

    Promise<> Initialize() override {
        _model.LoadData();
        co_await _storeConfig.Initialized().WillBeEqual(true);
        co_await _saleConfig.Initialized().WillBeEqual(true);
        AddRewardsOf(_storeConfig->StoreItemConfigs);
        AddRewardsOf(_saleConfig->RewardConfigs);
    }

    Promise<PurchaseResult> Purchase(std::string productId, std::string paywallId) override {
        const PurchaseResult result = co_await _provider.Purchase(productId, std::move(paywallId));
        if (result.Success)
            Grant(productId);
        else
            Logger::LogWarning(result.Message);
        co_return result;
    }

    std::string GetPrice(const std::string& productId) const override { return _provider.GetPrice(productId); }

    Helmsa::IBindable<ProductIds> GetProducts(const std::string& paywallId) override {
        return _provider.GetProducts(paywallId);
    }

private:
    void AddRewardsOf(const auto& products) {
        for (const auto& product : products)
            if (!_purchaseRewards.emplace(product.Id, product.Rewards).second)
                throw std::invalid_argument("Two products have the id " + product.Id);
    }

    std::vector<Reward> GetRewards(const std::string& productId) const {
        if (const auto found = _purchaseRewards.find(productId); found != _purchaseRewards.end())
            return found->second;
        Logger::LogError("No rewards for purchase " + productId);
        return {};
    }

    void Grant(const std::string& productId) {
        const std::vector<Reward> rewards = GetRewards(productId);
        for (const Reward& reward : rewards)
            _rewards.ForceCollectReward(reward);
        const std::string countKey = PurchasesKeyPrefix + productId;
        _storage.SaveInt(countKey, _storage.LoadInt(countKey) + 1);

        if (Products::RemovesAds(productId) || std::ranges::count(rewards, RewardIds::RemoveAds, &Reward::Id) > 0)
            _model.SetNoAds(true);
        if (productId == Products::WeeklySubscription)
            _model.SetHasSubscription(true);
    }

    IPurchaseProvider& _provider;
    IRewardsService& _rewards;
    IPurchaseMutableModel& _model;
    IStoreConfigModel& _storeConfig;
    IEndlessSaleEventConfigModel& _saleConfig;
    IStorageModel& _storage;
    std::map<std::string, std::vector<Reward>> _purchaseRewards;
};

} // namespace

void InstallPurchase(Plinthos::Installer& installer) {
    installer.FastBind<PurchaseModel, IPurchaseModel>().ForServices<IPurchaseMutableModel>();
    installer.FastBind<PurchaseService, IPurchaseService>();
}

} // namespace Corvantis::Tessary
