// Builds the arches at start-up, keeps their state on the disk, and deals their items into levels.
#include "models/portal/portal_service.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/portal_events.h"
#include "core/application/application_service.h"
#include "core/application/updater.h"
#include "core/assets/asset_hubs_manager.h"
#include "core/assets/asset_paths.h"
#include "core/audio/audio_service.h"
#include "core/storage/state_file.h"
#include "core/time/time_debugger.h"
#include "core/time/time_manager.h"
#include "core/view_management/view_names.h"
#include "engine/scene/random.h"
#include "helmsa/logger.h"
#include "models/items/special_items_loader.h"
#include "models/levels/levels.h"
#include "models/portal/portal_arch.h"
#include "models/portal/portal_config_source.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"
#include "plinthos/view_model.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Logger;
using Helmsa::Promise;

/// A level carries one item for each of these that a random number reaches.
constexpr float ItemsCountThresholds[] = {0, 0.3f, 0.6f, 0.9f};

// Runs the portal from start-up to play. `Initialize` must finish before `LoadAssets`, which
// downloads what the configuration lists, loads the saved state, builds an arch for each
// successful download and picks the current one. The arches write their progress into records
// inside `_state`, and that one object is saved whole when an arch progresses, when focus is lost
// and on quitting. The current arch decides which special item the provider offers and how levels
// are seeded, while the counts themselves stay in the resources model.
class PortalService final : public IPortalService, public IUpdater, public Helmsa::Owner {
public:
    PortalService(IPortalConfigSource& configSource, IPortalResourcesModel& resources, IRewardsService& rewards,
                  IAnalyticsService& analytics, ILevelModel& levels, IAudioService& audio, ITimeManager& time,
                  IAssetsModel& assets, IAssetHubsManager& hubs, ISpecialItemsLoader& itemsLoader,
                  IApplicationService& application, Plinthos::IViewManager& views, ITimeDebugger& timeDebugger,
                  Engine::DataFolder& folder, Engine::Random& random)
        : _configSource(configSource), _resources(resources), _analytics(analytics), _assets(assets), _hubs(hubs),
          _itemsLoader(itemsLoader), _application(application), _views(views), _timeDebugger(timeDebugger),
          _random(random), _archServices{resources, rewards, analytics, levels, audio, time},
          _stateFile(folder, "/PortalState.json") {
        // The main screen's hub names this scope even when no arch arrives to fill it.
        _hubs.RegisterHub({.Scope = KnownAssetScopes::PortalPreviews});
    }

    Promise<> Initialize() override {
        // Registered before the first suspension, so the provider is already in place while the
        // configuration is still loading.
        _itemsLoader.RegisterSpecialItemsProvider(_itemsProvider);
        const auto block = _timeDebugger.StartMeasure("Loading portals config");
        _config = co_await _configSource.Load();
        _resources.Init(_config.Resources);
    }

    Promise<> LoadAssets(std::function<void(int, int)> progress) override {
        const auto block = _timeDebugger.StartMeasure("Loading portals");
        const std::vector<PortalArchLevelConfig> downloaded = co_await DownloadAssets(std::move(progress));
        // This replaces `_state` as a whole, so it has to come before any arch is built: an arch
        // built earlier would keep writing into records that are no longer saved.
        LoadState();
        for (const PortalArchLevelConfig& config : downloaded)
            BuildArch(config);
        if (!_arches.empty()) {
            // The stored id may be empty, or name an arch that did not arrive this time. The first
            // arch on the map then takes its place, in the state as well.
            PortalArchLevel* stored = FindArch(_state.CurrentPortalId);
            SetCurrentArch(stored ? *stored : *_arches.front());
        }

        // Subscribed only after the state is loaded. Quitting or losing focus during the downloads
        // would otherwise write the still empty state over the player's progress.
        _application.OnApplicationQuit.Add(this, &PortalService::SaveState);
        _application.OnApplicationFocus.Add(this, [this](bool hasFocus, float) {
            if (!hasFocus)
                SaveState();
        });
    }

    const std::vector<std::unique_ptr<PortalArchLevel>>& PortalArchLevels() const override { return _arches; }
    PortalArchLevel* CurrentArch() const override { return _currentArch; }

    void SetCurrentArch(PortalArchLevel& arch) override {
        // Read before the switch, because `GetSpecialItemId` looks through `_currentArch`. On the
        // first call there is no arch yet and the previous id is empty.
        const std::string previousItem = GetSpecialItemId();
        _currentArch = &arch;
        // This changes memory only; the choice reaches the disk with the next `SaveState`.
        _state.CurrentPortalId = arch.Id();

        _itemsProvider.Replace(previousItem, GetSpecialItemId());
    }

    PortalArchLevel* GetAvailableArch() const override {
        const auto open = std::ranges::find(_arches, ArchState::Open, [](auto& arch) { return arch->State().Value(); });
        return _needShowAvailable && open != _arches.end() ? open->get() : _currentArch;
    }

    void SetShowAvailableArch(bool needShow) override { _needShowAvailable = needShow; }
    // With no arches this is true, so `GetSpecialItemsToCreate` then stops at its first check and
    // hands out nothing.
    bool IsAllPortalsFinished() const override { return std::ranges::all_of(_arches, &PortalArchLevel::IsFinished); }

    Promise<> OpenPortal() override {
        // Call this only while there is a current arch. The path is kept by value so that the
        // asset released at the end is the one cached here, even if another arch becomes current
        // in the meantime.
        const std::string path = _currentArch->ContentPrefab();
        co_await _assets.CacheAsset<TemplateAsset>(path);
        if (const auto window = co_await _views.Open(LayerNames::ScreenLayer, ViewNames::PortalLevelWindow))
            window->AwaitDestruction().Finally(this, [this, path] { _assets.ReleaseLoadedAsset(path); });
    }

    std::string GetSpecialItemId() const override {
        return _currentArch ? _resources.GetItemId(_currentArch->ResourceId()) : "";
    }

    ItemCount GetSpecialItemsToCreate(int levelNumber) override {
        if (IsAllPortalsFinished())
            return {};
        // Drawn for every level, so that the stream of draws does not hang on the level's number.
        const float draw = _random.Value();
        if (levelNumber < PortalItemsStartLevel)
            return {GetSpecialItemId(), 0};
        // Counts the thresholds that the draw reaches: 0.7 passes 0, 0.3 and 0.6 and gives 3
        // items, 0.95 gives 4. The leading 0 means that even a draw of 0.1 gives one.
        const auto count = std::ranges::count_if(ItemsCountThresholds, [&](float least) { return draw >= least; });
        return {GetSpecialItemId(), static_cast<int>(count)};
    }

    void SetCollectedItems(const std::vector<ItemCount>& items) override {
        _collectedItems = items;
        // The tally is matched by the resource's `Id`, the key of its count, and not by its
        // `ItemId`.
        std::erase_if(_collectedItems, [&](const ItemCount& item) { return !_resources.HasItem(item.Id); });
    }

    const std::vector<ItemCount>& CollectedItems() const override { return _collectedItems; }

    // Ticks the whole map, not just the current arch.
    void Update(float) override { std::ranges::for_each(_arches, &PortalArchLevel::Update); }

private:
    /// Side by side. Answers the arches that arrived.
    Promise<std::vector<PortalArchLevelConfig>> DownloadAssets(std::function<void(int, int)> progress) {
        const auto block = _timeDebugger.StartMeasure("Loading portals assets");
        _analytics.FireEvent(Events::AssetDownloadStarted());
        const int total = static_cast<int>(_config.PortalArchLevels.size());
        // The progress callbacks below hold references to this counter and to `progress`. They
        // stay valid because this coroutine awaits each download before it ends.
        int done = 0;
        progress(done, total);

        std::vector<Promise<bool>> downloads;
        // The promises are gathered first and awaited afterwards; awaiting inside this loop would
        // make the downloads run one after another.
        for (const PortalArchLevelConfig& config : _config.PortalArchLevels)
            downloads.push_back(DownloadPortal(config, [&] { progress(++done, total); }));
        std::vector<PortalArchLevelConfig> downloaded;
        // Awaited in the configured order, so the answer keeps the order of the map whichever
        // download ends first. If the second of three fails, the first and third are answered, and
        // progress still reaches 3 of 3.
        for (std::size_t index = 0; index < downloads.size(); ++index)
            if (co_await downloads[index])
                downloaded.push_back(_config.PortalArchLevels[index]);
        _analytics.FireEvent(Events::AssetDownloadFinished());
        co_return downloaded;
    }

    // Both parameters are taken by value, since the coroutine must own them across its
    // suspensions: the function object made at the call is a temporary that is gone by then.
    Promise<bool> DownloadPortal(PortalArchLevelConfig config, std::function<void()> onEnded) {
        const std::string scene = AssetPaths::PortalContentPrefab(config.Id);
        bool hasArrived = false;
        try {
            const auto block = _timeDebugger.StartMeasure("Downloading portal assets " + config.Id);
            co_await _assets.DownloadAssets({scene});
            // A served configuration may name an arch that this build cannot show.
            co_await _assets.LoadAsset<TemplateAsset>(scene, false);
            co_await _assets.LoadAsset<TemplateAsset>(config.ArchId, false);
            // Reached only when both templates have loaded, so the previews scope never gains the
            // pictures of an arch that failed.
            _hubs.RegisterHub({.Scope = KnownAssetScopes::PortalPreviews,
                               .Assets = {{AssetPaths::PortalBadPreview(config.Id), AssetType::Sprite},
                                          {AssetPaths::PortalGoodPreview(config.Id), AssetType::Sprite},
                                          {config.ArchId, AssetType::Template}}});
            // The last step of the block, so an exception anywhere above leaves the answer false.
            hasArrived = true;
        } catch (const std::exception& error) {
            Logger::LogWarning("Portal " + config.Id + " is not downloaded. Error = " + error.what());
            Logger::LogWarning("Portal assets loading failed for level " + config.Id + "\n" + error.what());
        }
        // Called after a failure too, otherwise the reported progress would stop short of its
        // total.
        onEnded();
        co_return hasArrived;
    }

    void BuildArch(const PortalArchLevelConfig& config) {
        try {
            // Finds only arches that are already built, so a prerequisite has to stand earlier in
            // the configuration. An empty id, or an arch that was left out, gives null.
            const PortalArchLevel* prerequisite = FindArch(config.Condition.OpenedArch.ArchId);
            // If the constructor throws, nothing has been added yet, so the list holds no empty
            // place and the remaining arches are still built. Only `std::invalid_argument` is
            // treated this way; other exceptions leave `LoadAssets`.
            _arches.push_back(std::make_unique<PortalArchLevel>(config, _state, prerequisite, _archServices));
            _arches.back()->Progressed.Add(this, &PortalService::SaveState);
        } catch (const std::invalid_argument& error) {
            Logger::LogWarning("Portal " + config.Id + " is left out. Error = " + error.what());
        }
    }

    // The pointer stays good while the list grows, because the vector moves the owning pointers
    // and not the arches.
    PortalArchLevel* FindArch(const std::string& id) const {
        const auto arch = std::ranges::find(_arches, id, &PortalArchLevel::Id);
        return arch == _arches.end() ? nullptr : arch->get();
    }

    void LoadState() {
        const auto block = _timeDebugger.StartMeasure("Loading portals state");
        // When the file yields no state, the player starts from an empty one.
        _state = _stateFile.Load().value_or(PortalStateModel{});
    }

    void SaveState() { _stateFile.Save(_state); }

    IPortalConfigSource& _configSource;
    IPortalResourcesModel& _resources;
    IAnalyticsService& _analytics;
    IAssetsModel& _assets;
    IAssetHubsManager& _hubs;
    ISpecialItemsLoader& _itemsLoader;
    IApplicationService& _application;
    Plinthos::IViewManager& _views;
    ITimeDebugger& _timeDebugger;
    Engine::Random& _random;
    PortalArchLevel::Services _archServices;
    StateFile<PortalStateModel> _stateFile;

    SpecialItemsProvider _itemsProvider;
    PortalConfig _config;
    // Arches refer to records in here, so this must stay declared above `_arches`: members are
    // destroyed in reverse order, and the arches have to go first.
    PortalStateModel _state;
    std::vector<std::unique_ptr<PortalArchLevel>> _arches;
    // Points into `_arches` and owns nothing.
    PortalArchLevel* _currentArch = nullptr;
    std::vector<ItemCount> _collectedItems;
    bool _needShowAvailable = false;
};

} // namespace

void InstallPortal(Plinthos::Installer& installer) {
    installer.FastBind<PortalService, IPortalService>().ForServices<IUpdater>();
}

} // namespace Corvantis::Tessary
