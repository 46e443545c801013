// The counts of the repair resources, and the win callbacks that raise them.
#include "core/storage/storage_model.h"
#include "models/items/special_items.h"
#include "models/portal/portal_records.h"
#include "models/portal/portal_service.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <map>

namespace Corvantis::Tessary {
namespace {

// Holds an observable count for each repair resource and writes changes through to storage under
// the resource's id. `Init` fills the counts and registers a win callback per resource, which
// feeds `TryAdd`. Adding and spending both end in `SetResource`, which saves before it publishes,
// so whoever is notified finds the new number already stored.
class PortalResourcesModel final : public IPortalResourcesModel {
public:
    PortalResourcesModel(IStorageModel& storage, ISpecialItemsService& specialItems)
        : _storage(storage), _specialItems(specialItems) {}

    void Init(const PortalResourcesConfig& config) override {
        _configs = config.PortalResources;
        for (const PortalResourceConfig& resource : _configs) {
            // Not a count floored at none: `TryAdd` takes no sign into account, and what it stored comes back.
            _counts[resource.Id].SetValue(_storage.LoadInt(resource.Id, resource.StartValue));
            // The id is copied into the callback, so replacing `_configs` in a later `Init` cannot
            // leave it dangling.
            _specialItems.UpdateSpecialItemWinCallback(resource.Id,
                                                       [this, id = resource.Id](int count) { TryAdd(id, count); });
        }
    }

    bool HasItem(const std::string& id) const override { return _counts.contains(id); }
    // Asking is enough to make an id known: `HasItem` then answers true for it and additions are
    // accepted, though `GetItemId` still finds no configuration.
    Helmsa::IBindable<int> GetResource(const std::string& id) override { return _counts[id]; }

    std::string GetItemId(const std::string& id) const override {
        const auto config = std::ranges::find(_configs, id, &PortalResourceConfig::Id);
        return config == _configs.end() ? "" : config->ItemId;
    }

    bool TryAdd(const std::string& id, int value) override {
        if (!HasItem(id))
            return false;
        SetResource(id, AddToCount(_counts[id].Value(), value));
        return true;
    }

    bool TrySpend(const std::string& id, int value) override {
        // `HasItem` must come first, because `_counts[id]` would insert an unknown id. With 5
        // held, a price of 3 leaves 2, while a price of 6 changes nothing.
        return HasItem(id) && _counts[id].Value() >= value && TryAdd(id, -value);
    }

    void SetResource(const std::string& id, int value) override {
        if (!HasItem(id))
            return;
        _storage.SaveInt(id, value);
        _counts[id].SetValue(value);
    }

private:
    IStorageModel& _storage;
    ISpecialItemsService& _specialItems;
    std::vector<PortalResourceConfig> _configs;
    std::map<std::string, Helmsa::Mutable<int>> _counts;
};

} // namespace

void InstallPortalResources(Plinthos::Installer& installer) {
    installer.FastBind<PortalResourcesModel, IPortalResourcesModel>();
}

} // namespace Corvantis::Tessary
