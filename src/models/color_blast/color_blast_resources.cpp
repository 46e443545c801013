// One stored count for each colour, for the whole run and across events.
#include "models/color_blast/color_blast_resources.h"

#include "core/storage/storage_model.h"
#include "helmsa/mutable.h"
#include "models/items/special_items.h"
#include "models/items/special_items_loader.h"
#include "plinthos/installer.h"

#include <map>

namespace Corvantis::Tessary {
namespace {

// Keeps the hammer counts in a map whose keys are also the list of known colours. Init brings in a
// colour's stored count and ties wins of its item to TryAdd; adding, spending and resetting then
// all go through SetResource, which stores the number before it publishes it. A colour should go
// through Init before its count is used, since the other methods never read storage.
class ColorBlastResourceModel final : public IColorBlastResourceModel {
public:
    ColorBlastResourceModel(IStorageModel& storage, ISpecialItemsService& specialItems, ISpecialItemsLoader& loader)
        : _storage(storage), _specialItems(specialItems) {
        loader.RegisterSpecialItemsProvider(_itemsProvider);
    }

    void Init(ColorBlastColorType color) override {
        // Indexing creates the entry, which is what makes the colour known to TryAdd and TrySpend.
        _counts[color].SetValue(_storage.LoadCount(HammerResourceId(color)));
        _itemsProvider.OnSpecialItemAdded(HammerItemId(color));
        // The callback holds this object's address, so the object must still exist whenever a win
        // is reported.
        _specialItems.UpdateSpecialItemWinCallback(HammerItemId(color),
                                                   [this, color](int count) { TryAdd(color, count); });
    }

    // Indexing adds a missing colour without loading its stored count. HasItem asks without that
    // effect.
    Helmsa::IBindable<int> GetResource(ColorBlastColorType color) override { return _counts[color]; }
    bool HasItem(ColorBlastColorType color) const override { return _counts.contains(color); }

    int GetResourcesAmount() const override {
        int amount = 0;
        for (const auto& [color, count] : _counts)
            amount = AddToCount(amount, count.Value());
        return amount;
    }

    bool TryAdd(ColorBlastColorType color, int count) override {
        if (!_counts.contains(color))
            return false;
        SetResource(color, AddToCount(_counts[color].Value(), count));
        return true;
    }

    bool TrySpend(ColorBlastColorType color, int count) override {
        // Looks for the key first, because indexing would insert it. Spending exactly what is
        // there is allowed: 1 from 1 leaves 0.
        if (!_counts.contains(color) || _counts[color].Value() < count)
            return false;
        SetResource(color, _counts[color].Value() - count);
        return true;
    }

    void ResetAllResources() override {
        // Only known colours are set to 0. Their keys already exist, so the writes insert nothing
        // while the loop walks the map.
        for (const auto& [color, count] : _counts)
            SetResource(color, 0);
    }

private:
    void SetResource(ColorBlastColorType color, int count) {
        // Stored first, so a listener to the count runs when the new number has already been
        // handed to storage.
        _storage.SaveInt(HammerResourceId(color), count);
        _counts[color].SetValue(count);
    }

    IStorageModel& _storage;
    ISpecialItemsService& _specialItems;
    SpecialItemsProvider _itemsProvider;
    std::map<ColorBlastColorType, Helmsa::Mutable<int>> _counts;
};

} // namespace

void InstallColorBlastResources(Plinthos::Installer& installer) {
    installer.FastBind<ColorBlastResourceModel, IColorBlastResourceModel>();
}

} // namespace Corvantis::Tessary
