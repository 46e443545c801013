// The special items collected in the running level, which giving up would lose. On the level screen they fly here.
#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "core/ui/anchors/views_container.h"
#include "engine/tween/tweens.h"
#include "models/items/special_items.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/item3d/item_animations.h"
#include "views/lose_items/item_display_component.h"
#include "views/lose_items/lose_items_anchor.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

class LoseItemsViewModel final : public Plinthos::ViewModel {
public:
    LoseItemsViewModel(IAssetsModel& assets, ISpecialItemsModel& specialItems)
        : _assets(assets), _specialItems(specialItems) {}

    /// Carries the id of the item that was just collected.
    Helmsa::Event<const std::string&> ItemsUpdated;

    std::vector<ItemCount> LoseItems() const { return _specialItems.GetCollectedSpecialItems(); }
    SpritePtr IconOf(const std::string& id) const {
        return _assets.GetCachedAsset<Sprite>(AssetPaths::SpecialItemIcon(id));
    }

private:
    void Initialize() override {
        // The number that comes with the event is dropped, because the view reads all counts again
        // through LoseItems.
        _specialItems.CollectedItemsUpdated.Add(this, [this](const std::string& id, int) { ItemsUpdated(id); });
    }

    IAssetsModel& _assets;
    ISpecialItemsModel& _specialItems;
};

class LoseItemsView final : public Plinthos::ViewBehaviour<LoseItemsViewModel>, public ILoseItemsAnchor {
public:
    explicit LoseItemsView(IViewsContainerManager& containers) : _containers(containers) {}

    // An item without a row yet gets the position of the pointer node, so there is a target even
    // for the first of its kind.
    Vec3 GetItemPosition(const std::string& id) const override {
        const ItemDisplayComponent* row = FindRow(id);
        return (row ? row->GetNode() : *_pointer).WorldPosition();
    }

private:
    void OnViewModelSet() override {
        SmartBind(Model().ItemsUpdated, &LoseItemsView::UpdateItems);
        // Builds rows for what was collected earlier before the anchor is registered, so
        // GetItemPosition can already find them.
        UpdateItems({});
        _containers.SetView(ContainerType::LoseItems, *this);
    }

    // Pairs with SetView, so that the view does not stay registered as the anchor after its model
    // is gone.
    void OnViewModelClear() override { _containers.UnsetView(ContainerType::LoseItems, *this); }

    void UpdateItems(const std::string& collectedId) {
        // Rows are added or updated here, never removed. Hammers must be merged first, because
        // FindRow gives one row for all their colours: with 2 of one and 1 of another left apart,
        // the second pass would overwrite the 2 with 1.
        for (const ItemCount& item : MergeColoredHammers(Model().LoseItems())) {
            ItemDisplayComponent* row = FindRow(item.Id);
            if (row)
                row->SetCount(item.Count);
            else
                row = &CreateRow(item);

            // StandsFor rather than equal ids, since the collected hammer may have another colour
            // than the one the row was made with.
            if (_punches && row->StandsFor(collectedId))
                Punch(row->GetNode());
        }
    }

    ItemDisplayComponent* FindRow(const std::string& id) const {
        const auto row = std::ranges::find_if(_rows, [&](const auto* each) { return each->StandsFor(id); });
        return row == _rows.end() ? nullptr : *row;
    }

    ItemDisplayComponent& CreateRow(const ItemCount& item) {
        auto& row = _rowPrefab.Instantiate<ItemDisplayComponent>(_container);
        row.SetData(item.Id, Model().IconOf(item.Id), item.Count);
        _rows.push_back(&row);
        return row;
    }

    void Punch(Node& row) {
        // Brings a punch still running to its end first, so that the new one starts from the row's
        // normal scale and not from halfway. One tween serves all rows.
        _punch.Complete();
        const ScalePunchAnimation& punch = ItemAnimations::LoseItems;
        _punch = PunchScale(row, punch.PunchVector, punch.Duration, punch.Vibrato, punch.Elasticity);
    }

    IViewsContainerManager& _containers;
    Prefab _rowPrefab{this, "row"};
    Ref<Node> _container{this, "rows"};
    Ref<Node> _pointer{this, "pointer"};
    Param<bool> _punches{this, "punches"};

    // In order of creation. The pointers refer to components instantiated under _container and do
    // not own them.
    std::vector<ItemDisplayComponent*> _rows;
    Tween _punch;
};

} // namespace

void InstallLoseItems(Plinthos::Installer& installer) {
    installer.InstallView<LoseItemsView>();
}

} // namespace Corvantis::Tessary
