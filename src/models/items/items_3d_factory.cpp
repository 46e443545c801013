/*
 * Builds the payload for one field object from a catalogue entry and has the view manager create
 * its view inside the game layer's container. The prefab is taken from the asset cache and not
 * loaded here, so `CacheItemAssets` must have finished for the item beforehand. Without an open
 * field view the call throws before a payload exists.
 */
#include "models/items/items_3d_factory.h"

#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "core/view_management/view_names.h"
#include "models/item3d/item3d.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

class Items3dFactory final : public IItems3dFactory {
public:
    Items3dFactory(Plinthos::IViewManager& viewManager, IAssetsModel& assetsModel)
        : _viewManager(viewManager), _assetsModel(assetsModel) {}

    void CreateItem3d(const Item& item, Engine::Vec3 spawnPosition, Engine::Quat spawnRotation,
                      ItemReleaseCallback releaseCallback, bool isSpecial) override {
        const auto field = _viewManager.GetView(LayerNames::GameLayer);
        if (!field)
            throw std::logic_error("Game field can not be obtained!");

        const auto payload = std::make_shared<Item3dPayload>();
        payload->ItemPrefab = _assetsModel.GetCachedAsset<Engine::ItemPrefab>(AssetPaths::ItemPrefabPath(item));
        payload->SpawnPosition = spawnPosition;
        payload->SpawnRotation = spawnRotation;
        payload->Item = item;
        payload->ReleaseCallback = std::move(releaseCallback);
        payload->IsSpecial = isSpecial;
        // An empty `ViewName` is valid and selects the common item view. The view is created as a
        // child of the field view found above.
        _viewManager.Create(*field, item.ViewName.empty() ? ViewNames::Item3d : item.ViewName,
                            _viewManager.GetLayer(LayerNames::GameLayer).Container(), payload);
    }

private:
    Plinthos::IViewManager& _viewManager;
    IAssetsModel& _assetsModel;
};

} // namespace

void InstallItems3dFactory(Plinthos::Installer& installer) {
    installer.FastBind<Items3dFactory, IItems3dFactory>();
}

} // namespace Corvantis::Tessary
