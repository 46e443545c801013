// Joins the configured items with what the paywalls offer, and keeps the schedule on which the store opens by itself.
#include "models/store/store.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/store_events.h"
#include "core/application/application_service.h"
#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "core/config/store_config.h"
#include "core/ui/overlays/message_payload.h"
#include "core/view_management/view_names.h"
#include "helmsa/enum_names.h"
#include "models/levels/levels.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

#include <map>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

// Loads the configured items with their reward icons, and later pairs copies of them with the
// product ids and prices that the purchase service gives. Initialize has to fill the item map
// first: until then OpenStore shows a message and item lists come out empty. Opening by level is
// decided apart from that map, by connection, purchases and the distance from a first level: with
// a step of 3 the distances 0, 3 and 6 match, and with a step of 0 only 0 does.
bool IsOnStep(int distance, int step) {
    return distance >= 0 && (step == 0 ? distance == 0 : distance % step == 0);
}

class StoreService final : public IStoreService {
public:
    StoreService(IStoreConfigModel& config, IPurchaseService& purchaseService, IPurchaseModel& purchases,
                 IAssetsModel& assets, Plinthos::IViewManager& views, ILevelModel& levels,
                 IApplicationService& application, IAnalyticsService& analytics)
        : _config(config), _purchaseService(purchaseService), _purchases(purchases), _assets(assets), _views(views),
          _levels(levels), _application(application), _analytics(analytics) {}

    // Items load one after another, in the order of the config. When two configs share an id the
    // first stays, though the second is loaded too.
    Promise<> Initialize() override {
        for (const StoreItemConfig& config : _config->StoreItemConfigs)
            _items.try_emplace(config.Id, co_await LoadItem(config));
    }

    bool CanOpenStore() const override {
        return _application.HasInternetConnection().Value() && _purchases.Enabled().Value();
    }

    std::optional<DueStoreWindow> CanOpenStoreByLevel() const override {
        if (!CanOpenStore())
            return std::nullopt;
        // The schedule counts from one less than the current level number. With MinLevel 5, Step 3
        // and MaxLevel 12 the store is due at 5, 8 and 11, so when the current number is 6, 9 or
        // 12.
        const int level = _levels.CurrentLevelNumber() - 1;
        const StoreOpenConfig& schedule = _config->StoreOpenConfig;
        // Checked first, so when both windows fall on one level the offer wins and the store is
        // skipped. MaxLevel does not limit it.
        if (!_purchases.NoAds().Value() && IsOnStep(level - schedule.MinLevelNoAds, schedule.StepNoAds))
            return DueStoreWindow{ViewNames::NoAdsOffer, Paywalls::NoAds};
        if (level <= schedule.MaxLevel && IsOnStep(level - schedule.MinLevel, schedule.Step))
            return DueStoreWindow{ViewNames::Store, Paywalls::Base};
        return std::nullopt;
    }

    Promise<> OpenStore(std::string paywallId, std::string screen, Plinthos::ViewModel* parent) override {
        if (_items.empty() || !CanOpenStore()) {
            _analytics.FireEvent(Events::StoreNotLoaded(_levels.CurrentLevelNumber()));
            co_await _views.Open(LayerNames::MessageLayer, ViewNames::Message,
                                 std::make_shared<MessagePayload>("STORE_DISABLED_TITLE", "STORE_DISABLED_DESCRIPTION",
                                                                  "OK", MessageType::Error));
            co_return;
        }
        const auto payload = std::make_shared<StoreWindowPayload>(std::move(paywallId), std::move(screen));
        // Above a parent the window is created without anything to await; without a parent the
        // opening is awaited.
        if (parent)
            _views.Create(*parent, ViewNames::Store, parent->Layer().Container(), payload);
        else
            co_await _views.Open(LayerNames::PopupLayer, ViewNames::Store, payload);
    }

    // The conversion captures this service, so the binding must not outlive it.
    Helmsa::IBindable<StoreItems> GetStoreItemsBuyQueueId(const std::string& paywallId) override {
        return _purchaseService.GetProducts(paywallId).ConvertTo(
            [this](const ProductIds& ids) { return ItemsOf(ids); });
    }

    Promise<PurchaseResult> Purchase(const StoreItemModel& item, const std::string& paywallId) override {
        return _purchaseService.Purchase(item.PurchaseItemId, paywallId);
    }

private:
    // Takes its config by value, so that the coroutine holds a copy while it waits for icons. A
    // type name that does not parse becomes RemoveAds.
    Promise<StoreItemModel> LoadItem(StoreItemConfig config) {
        StoreItemModel item{.Id = config.Id,
                            .LabelKey = config.Label,
                            .DescriptionKey = config.Description,
                            .Type = Helmsa::ParseEnum<StoreType>(config.StoreType).value_or(StoreType::RemoveAds),
                            .PurchaseItemId = config.PurchaseData.StorePurchase.PurchaseItemId};
        for (const Reward& reward : config.Rewards)
            item.Rewards.push_back(
                {co_await _assets.LoadAsset<Engine::Sprite>(AssetPaths::RewardIconPath(reward.Id)), reward});
        co_return item;
    }

    // Keeps the order of the ids, and reads each price anew into a copy, so that the stored items
    // stay without one.
    StoreItems ItemsOf(const ProductIds& ids) const {
        StoreItems items;
        for (const std::string& id : ids) {
            if (const auto found = _items.find(id); found != _items.end()) {
                StoreItemModel& item = items.emplace_back(found->second);
                item.Price = _purchaseService.GetPrice(item.PurchaseItemId);
            }
        }
        return items;
    }

    IStoreConfigModel& _config;
    IPurchaseService& _purchaseService;
    IPurchaseModel& _purchases;
    IAssetsModel& _assets;
    Plinthos::IViewManager& _views;
    ILevelModel& _levels;
    IApplicationService& _application;
    IAnalyticsService& _analytics;
    /// By id, and without their prices.
    std::map<std::string, StoreItemModel> _items;
};

} // namespace

void InstallStore(Plinthos::Installer& installer) {
    installer.FastBind<StoreService, IStoreService>();
}

} // namespace Corvantis::Tessary
