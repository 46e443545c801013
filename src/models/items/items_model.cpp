/*
 * Loads the item catalogue from the `Items/Data` text asset and hands it out by reference.
 */
#include "models/items/items_model.h"

#include "core/assets/assets_model.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class ItemsService final : public IItemsModel, public IItemsService, public Helmsa::Owner {
public:
    explicit ItemsService(IAssetsModel& assetsModel) : _assetsModel(assetsModel) {}

    const Catalogue& Items() const override { return _items; }

    Helmsa::Promise<> LoadItems() override {
        // A failed load throws at the await, before the assignment, so the catalogue keeps what it
        // held.
        _items = Catalogue(*co_await _assetsModel.LoadAsset<std::string>("Items/Data"));
    }

private:
    IAssetsModel& _assetsModel;
    Catalogue _items;
};

} // namespace

void InstallItems(Plinthos::Installer& installer) {
    installer.FastBind<ItemsService, IItemsModel, IItemsService>();
}

} // namespace Corvantis::Tessary
