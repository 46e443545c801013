// Swaps one set of loaded assets for another.
#include "core/assets/asset_hubs_manager.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/system_events.h"
#include "core/assets/shipped_hubs.h"
#include "helmsa/logger.h"
#include "helmsa/promise_tool.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <set>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Logger;
using AssetSet = std::set<std::pair<std::string, AssetType>>;

// Flattens a hub and everything its child scopes reach into one set of path and type pairs, then
// makes the assets model's cache match that set. A path selects the hub, and `_loaded` remembers
// what the last swap took, so that the next one can tell what to release. Hubs refer to each other
// by scope name, looked up at each load, so a child hub may be registered after its parent.
bool HasAsset(const auto& assets, std::string_view path) {
    return std::ranges::any_of(assets, [&](const auto& asset) { return asset.first == path; });
}

class AssetHubManager final : public IAssetHubsManager {
public:
    AssetHubManager(IAssetsModel& assets, IAnalyticsService& analytics, Engine::AssetStore& store)
        : _assets(assets), _analytics(analytics), _hubs(ReadShippedHubs(store)) {}

    void RegisterHub(AssetHubData hub) override { _hubs.push_back(std::move(hub)); }

    bool IsAssetLoaded(std::string_view assetPath) const override { return HasAsset(_loaded, assetPath); }

    Helmsa::Promise<> LoadByContainingAsset(std::string assetPath) override {
        const auto listsPath = [&](const AssetHubData& hub) { return HasAsset(hub.Assets, assetPath); };
        // Hubs are counted, not entries: a path that one hub lists twice still counts once.
        const auto count = std::ranges::count_if(_hubs, listsPath);
        if (count == 0) {
            Logger::LogError("There is no asset hub for asset with path " + assetPath);
        } else if (count > 1) {
            Logger::LogError("Several asset hubs found for specified asset. Common assets should be placed in separate "
                             "asset hub and be linked by scope.");
        } else {
            // The hub is read in full before the wait begins, because a `RegisterHub` during the
            // load may move the elements of `_hubs`.
            const AssetHubData& hub = *std::ranges::find_if(_hubs, listsPath);
            _analytics.FireEvent(Events::AssetHubLoaded(hub.Scope, assetPath));
            co_await Load(GetAssetsFromHub(hub));
        }
    }

private:
    Helmsa::Promise<> Load(AssetSet wanted) {
        // Going from {A, B} to {B, C} releases A, keeps B cached and reads only C. The type counts
        // too: a path wanted as another type is released first, since the cache goes by path alone
        // and would answer with the old asset.
        for (const auto& asset : _loaded) {
            if (!wanted.contains(asset))
                _assets.ReleaseLoadedAsset(asset.first);
        }
        std::vector<Helmsa::Promise<>> loads;
        for (const auto& [path, type] : wanted)
            loads.push_back(_assets.CacheAsset(path, type));
        co_await Helmsa::PromiseTool::AwaitAll(std::move(loads));
        _loaded = std::move(wanted);
    }

    AssetSet GetAssetsFromHub(const AssetHubData& root) const {
        AssetSet assets;
        // Stops scopes that name each other from looping for ever. The root's own scope is not
        // entered beforehand, so a child may bring the root back once, which adds nothing to a
        // set.
        std::set<std::string> visitedScopes;
        for (std::vector pending{&root}; !pending.empty();) {
            const AssetHubData& hub = *pending.back();
            pending.pop_back();
            assets.insert(hub.Assets.begin(), hub.Assets.end());
            for (const std::string& scope : hub.ChildScopes) {
                if (visitedScopes.insert(scope).second)
                    AddHubsOfScope(scope, pending);
            }
        }
        return assets;
    }

    void AddHubsOfScope(const std::string& scope, std::vector<const AssetHubData*>& hubs) const {
        const std::size_t countBefore = hubs.size();
        for (const AssetHubData& hub : _hubs) {
            if (hub.Scope == scope)
                hubs.push_back(&hub);
        }
        // `hubs` may already hold entries from other scopes, so only growth shows a match. An
        // unknown scope is logged and the rest still loads.
        if (hubs.size() == countBefore)
            Logger::LogError("No hubs registered for scope = " + scope);
    }

    IAssetsModel& _assets;
    IAnalyticsService& _analytics;
    std::vector<AssetHubData> _hubs;
    AssetSet _loaded;
};

} // namespace

void InstallAssetHubs(Plinthos::Installer& installer) {
    installer.FastBind<AssetHubManager, IAssetHubsManager>();
}

} // namespace Corvantis::Tessary
