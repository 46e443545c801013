// What lies on the field: chosen from the level file and the live events, loaded, dropped in, and let go.
#include "core/assets/assets_release_scheduler.h"
#include "engine/scene/random.h"
#include "helmsa/logger.h"
#include "models/collectables/collectables_items.h"
#include "models/color_blast/color_blast_service.h"
#include "models/difficulty/difficulty.h"
#include "models/game/item_placement.h"
#include "models/game/level_steps.h"
#include "models/game_field/game_field_model.h"
#include "models/items/item_assets.h"
#include "models/items/items_3d_factory.h"
#include "models/items/special_items_loader.h"
#include "models/portal/portal_service.h"
#include "models/weekly_challenge/weekly_challenge_service.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

class FieldBuilder final : public IFieldBuilder, public Helmsa::Owner {
public:
    FieldBuilder(IGameMutableModel& game, IGameFieldMutableModel& field, IItemsModel& itemsModel,
                 IItems3dFactory& items3dFactory, ISpecialItemsModel& specialItemsModel,
                 ISpecialItemsService& specialItemsService, ISpecialItemsLoader& specialItemsLoader,
                 IAssetsModel& assetsModel, IAssetsReleaseScheduler& releaseScheduler,
                 ILevelDifficultyService& difficultyService, IWeeklyChallengeService& weeklyChallengeService,
                 ICollectablesItemsCreationProvider& collectables, IPortalService& portalService,
                 IColorBlastService& colorBlastService, Engine::Random& random)
        : _game(game), _field(field), _itemsModel(itemsModel), _items3dFactory(items3dFactory),
          _specialItemsModel(specialItemsModel), _specialItemsService(specialItemsService),
          _specialItemsLoader(specialItemsLoader), _assetsModel(assetsModel), _releaseScheduler(releaseScheduler),
          _difficultyService(difficultyService), _weeklyChallengeService(weeklyChallengeService),
          _collectables(collectables), _portalService(portalService), _colorBlastService(colorBlastService),
          _random(random) {}

    LevelContent ChooseContent(const Level& level, int levelNumber) override {
        LevelContent content;
        std::vector<std::string> usedIds;
        content.Goal = ResolvePatterns(level.Goal, usedIds, _itemsModel.Items(), _random);
        content.Field = ResolvePatterns(level.Field, usedIds, _itemsModel.Items(), _random);

        const float multiplier = _difficultyService.GetDifficultyMultiplier();
        for (ItemCount& entry : content.Field)
            entry.Count = ScaleFieldCount(entry.Count, multiplier);

        content.Special = AskLiveEvents(levelNumber);
        return content;
    }

    Promise<LevelContent> LoadContent(LevelContent content) override {
        WithdrawRelease();
        const std::vector<std::string> ids = content.OrdinaryIds();
        for (const std::string& id : ids) {
            co_await CacheItemAssets(_assetsModel, _itemsModel.GetItem(id));
            if (std::ranges::count(_loadedIds, id) == 0)
                _loadedIds.push_back(id);
        }
        co_await _specialItemsLoader.AwaitItemsLoading();

        PrepareMeshesAndTextures(ids);
        std::erase_if(content.Special, [this](const ItemCount& entry) { return !CheckLoaded(entry.Id); });
        co_return content;
    }

    void CreateItems(const LevelContent& content, int levelNumber) override {
        std::vector<Spawn> spawns = ListSpawns(content);
        const int count = static_cast<int>(spawns.size());
        if (levelNumber == 0) {
            // The first level is no heap: its items lie face up in rows of a kind, and stay so.
            const auto positions = FirstLevelPositions(_field.Borders(), count);
            for (int i = 0; i < count; ++i)
                Create(spawns[i], positions[i], Engine::FromEuler({90, 0, 0}));
            _field.FreezeRotationAllActiveItems();
            return;
        }
        _random.Shuffle(spawns);
        const auto positions = WalkPositions(_field.Borders(), count);
        for (int i = 0; i < count; ++i)
            Create(spawns[i], positions[i], _random.Rotation());
    }

    // The marks are released all at once, so the first tells when the meshes made for the level may go as well.
    void ReleaseContent() override {
        WithdrawRelease();
        for (const std::string& id : _loadedIds)
            for (std::string& path : ItemAssetPaths(_itemsModel.GetItem(id)))
                _marks.push_back(_releaseScheduler.MarkAssetsToRelease(std::move(path)));
        if (_marks.empty())
            return;
        _marks.front().AwaitRelease().OnSuccess(this, [this](bool isReleased) {
            if (!isReleased)
                return;
            _marks.clear();
            _loadedIds.clear();
            _game.SetMeshes({});
            _game.SetAtlasTexture(nullptr);
        });
    }

private:
    /// A level started before the main screen opens keeps what it loads again.
    void WithdrawRelease() {
        for (const ReleaseMarkToken& mark : std::exchange(_marks, {}))
            mark.CancelMark();
    }

    /// In the order of the items preview.
    std::vector<ItemCount> AskLiveEvents(int levelNumber) {
        const ItemCount weekly = _weeklyChallengeService.GetSpecialItemsToCreate();
        const std::vector<ItemCount> collectables = _collectables.GetItemsToCreate();
        const ItemCount portal = _portalService.GetSpecialItemsToCreate(levelNumber);
        const std::vector<ItemCount> hammers = _colorBlastService.GetSpecialItemsToCreate();

        std::vector<ItemCount> items{weekly, portal};
        items.insert(items.end(), hammers.begin(), hammers.end());
        items.insert(items.end(), collectables.begin(), collectables.end());
        std::erase_if(items, [](const ItemCount& item) { return item.Id.empty() || item.Count <= 0; });
        return items;
    }

    /// Every loaded special item is prepared, since boost items and disco balls may drop at any time.
    void PrepareMeshesAndTextures(const std::vector<std::string>& ordinaryIds) {
        const auto textures = std::make_shared<Engine::TextureArray>();
        std::map<std::string, ItemMeshes> meshes;
        for (const std::string& id : _specialItemsLoader.GetLoadedItems())
            meshes[id] = PrepareItemMeshes(_assetsModel, _specialItemsModel.GetItem(id), *textures);
        for (const std::string& id : ordinaryIds)
            meshes[id] = PrepareItemMeshes(_assetsModel, _itemsModel.GetItem(id), *textures);
        _game.SetMeshes(std::move(meshes));
        _game.SetAtlasTexture(textures);
    }

    bool CheckLoaded(const std::string& specialId) const {
        if (std::ranges::count(_specialItemsLoader.GetLoadedItems(), specialId) > 0)
            return true;
        Helmsa::Logger::LogError("The level goes without a special item that is not loaded: " + specialId);
        return false;
    }

    void Create(const Spawn& spawn, Engine::Vec3 position, Engine::Quat rotation) {
        if (spawn.IsSpecial)
            _specialItemsService.CreateSpecialItem(spawn.Id, true, {}, position);
        else
            _items3dFactory.CreateItem3d(_itemsModel.GetItem(spawn.Id), position, rotation, {}, false);
    }

    IGameMutableModel& _game;
    IGameFieldMutableModel& _field;
    IItemsModel& _itemsModel;
    IItems3dFactory& _items3dFactory;
    ISpecialItemsModel& _specialItemsModel;
    ISpecialItemsService& _specialItemsService;
    ISpecialItemsLoader& _specialItemsLoader;
    IAssetsModel& _assetsModel;
    IAssetsReleaseScheduler& _releaseScheduler;
    ILevelDifficultyService& _difficultyService;
    IWeeklyChallengeService& _weeklyChallengeService;
    ICollectablesItemsCreationProvider& _collectables;
    IPortalService& _portalService;
    IColorBlastService& _colorBlastService;
    Engine::Random& _random;
    /// The ordinary items whose files have been loaded since the last release.
    std::vector<std::string> _loadedIds;
    std::vector<ReleaseMarkToken> _marks;
};

} // namespace

void InstallFieldBuilder(Plinthos::Installer& installer) {
    installer.FastBind<FieldBuilder, IFieldBuilder>();
}

} // namespace Corvantis::Tessary
