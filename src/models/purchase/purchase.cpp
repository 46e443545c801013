// What the player owns, and the granting of what they have paid for.
#include "core/config/endless_sale_config.h"
#include "core/config/store_config.h"
#include "core/storage/save_status.h"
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
/// Counts the purchases begun. Its save finds out whether the disk takes saves before anything is paid for.
constexpr const char* AttemptsKey = "PurchaseAttempts";
/// Marks a paid purchase as granted, in the commit that grants it, until the billing service has finished it.
constexpr const char* GrantedKeyPrefix = "GRANTED_PURCHASE_";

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

/// A paid purchase is finished with the billing service only once its rewards are committed, and one that the game
/// did not live to grant is granted at the next start.
class PurchaseService final : public IPurchaseService, public Helmsa::Owner {
public:
    PurchaseService(IPurchaseProvider& provider, IRewardsService& rewards, IPurchaseMutableModel& model,
                    IStoreConfigModel& storeConfig, IEndlessSaleEventConfigModel& saleConfig, IStorageModel& storage,
                    ISaveStatus& saving)
        : _provider(provider), _rewards(rewards), _model(model), _storeConfig(storeConfig), _saleConfig(saleConfig),
          _storage(storage), _saving(saving) {}

    Promise<> Initialize() override {
        _model.LoadData();
        co_await _storeConfig.Initialized().WillBeEqual(true);
        co_await _saleConfig.Initialized().WillBeEqual(true);
        AddRewardsOf(_storeConfig->StoreItemConfigs);
        AddRewardsOf(_saleConfig->RewardConfigs);
    }

    Promise<PurchaseResult> Purchase(std::string productId, std::string paywallId) override {
        _storage.SaveInt(AttemptsKey, AddToCount(_storage.LoadInt(AttemptsKey), 1));
        if (!co_await _saving.Saved(this)) {
            const PurchaseResult refused{.Message = "Progress cannot be saved", .IsUnsaved = true};
            Logger::LogWarning(refused.Message + ", so " + productId + " is not sold now.");
            co_return refused;
        }
        PurchaseResult result = co_await _provider.Purchase(productId, std::move(paywallId));
        if (!result.Success) {
            Logger::LogWarning(result.Message);
            co_return result;
        }
        Grant(productId, result.Token);
        result.IsUnsaved = !co_await _saving.Saved(this);
        Finish(result.Token);
        co_return result;
    }

    Promise<> GrantUnfinished() override {
        for (const auto& [token, productId] : _provider.UnfinishedPurchases()) {
            if (!_storage.HasKey(GrantedKeyPrefix + token)) {
                Logger::LogWarning("Granting " + productId + ", which was paid for before the game ended.");
                Grant(productId, token);
            }
            Finish(token);
        }
        // As a phone's store restores purchases: the billing service's record outlasts a save that was lost.
        for (const auto& [token, productId] : _provider.Purchases()) {
            const auto rewards = _purchaseRewards.find(productId);
            KeepForGood(productId, rewards == _purchaseRewards.end() ? std::vector<Reward>{} : rewards->second);
        }
        co_return;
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

    /// Everything that a purchase changes is stored in one frame, and so committed at once.
    void Grant(const std::string& productId, const std::string& token) {
        const std::vector<Reward> rewards = GetRewards(productId);
        for (const Reward& reward : rewards)
            _rewards.ForceCollectReward(reward);
        const std::string countKey = PurchasesKeyPrefix + productId;
        _storage.SaveInt(countKey, AddToCount(_storage.LoadInt(countKey), 1));
        if (!token.empty())
            _storage.SaveBool(GrantedKeyPrefix + token, true);
        KeepForGood(productId, rewards);
    }

    /// What a product gives for good rather than once.
    void KeepForGood(const std::string& productId, const std::vector<Reward>& rewards) {
        if (Products::RemovesAds(productId) || std::ranges::count(rewards, RewardIds::RemoveAds, &Reward::Id) > 0)
            _model.SetNoAds(true);
        if (productId == Products::WeeklySubscription)
            _model.SetHasSubscription(true);
    }

    /// However long the disk refuses the grant: until it is committed, a kill leaves the purchase to the next start.
    Promise<> Finish(std::string token) {
        if (token.empty())
            co_return;
        co_await _saving.Committed(this);
        if (_provider.FinishPurchase(token))
            _storage.DeleteSave(GrantedKeyPrefix + token);
    }

    IPurchaseProvider& _provider;
    IRewardsService& _rewards;
    IPurchaseMutableModel& _model;
    IStoreConfigModel& _storeConfig;
    IEndlessSaleEventConfigModel& _saleConfig;
    IStorageModel& _storage;
    ISaveStatus& _saving;
    std::map<std::string, std::vector<Reward>> _purchaseRewards;
};

} // namespace

void InstallPurchase(Plinthos::Installer& installer) {
    installer.FastBind<PurchaseModel, IPurchaseModel>().ForServices<IPurchaseMutableModel>();
    installer.FastBind<PurchaseService, IPurchaseService>();
}

} // namespace Corvantis::Tessary
