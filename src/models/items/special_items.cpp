/*
 * Holds the special catalogue and the tally of collected items, and drops special items on the
 * field. Creating an item wraps the caller's callback in one that runs on release and then raises
 * the tally, by the item's multiplier. When the level ends, `UtilizeCollectedItems` passes the
 * tally to the win callbacks after a win and empties it in either case. The catalogue must be
 * loaded before an item is created, since an unknown id throws.
 */
#include "models/items/special_items.h"

#include "core/assets/assets_model.h"
#include "engine/scene/random.h"
#include "models/game_field/game_field_model.h"
#include "models/items/items_3d_factory.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

constexpr float DropHeight = 6.3f;
/// The share of the field within which an item without a position drops.
constexpr float DropSpread = 0.9f;

// `Load` and the two methods that change the tally are not in `ISpecialItemsModel`, so holders of
// the interface can read and listen but not count.
class SpecialItemsModel final : public ISpecialItemsModel, public Helmsa::Owner {
public:
    explicit SpecialItemsModel(IAssetsModel& assetsModel) : _assetsModel(assetsModel) {}

    const Catalogue& Items() const override { return _items; }
    Helmsa::Promise<> CatalogueLoaded() const override { return _loaded; }
    std::vector<ItemCount> GetCollectedSpecialItems() const override { return _collected; }

    Helmsa::Promise<> Load() {
        // Runs when the coroutine ends, after the assignment or after a failed load. Without it a
        // failure would leave those who await `CatalogueLoaded` waiting forever.
        const Helmsa::ScopeExit settle([this] { _loaded.TrySuccess(); });
        _items = Catalogue(*co_await _assetsModel.LoadAsset<std::string>("SpecialItems/Data"));
    }

    void AddCollectedSpecialItem(const std::string& id) {
        const auto entry = std::ranges::find(_collected, id, &ItemCount::Id);
        // A new id is appended with 0 and raised to 1 below, so listeners hear the count that
        // already includes this item.
        ItemCount& tally = entry == _collected.end() ? _collected.emplace_back(ItemCount{id, 0}) : *entry;
        CollectedItemsUpdated(id, ++tally.Count);
    }

    void ClearCollectedSpecialItems() {
        _collected.clear();
        CollectedItemsUpdated("", 0);
    }

private:
    IAssetsModel& _assetsModel;
    Catalogue _items;
    Helmsa::ControllablePromise<> _loaded;
    std::vector<ItemCount> _collected;
};

class SpecialItemsService final : public ISpecialItemsService {
public:
    SpecialItemsService(SpecialItemsModel& model, IItems3dFactory& items3dFactory, IGameFieldModel& field,
                        Engine::Random& random)
        : _model(model), _items3dFactory(items3dFactory), _field(field), _random(random) {}

    Helmsa::Promise<> LoadItems() override { return _model.Load(); }

    void UpdateSpecialItemWinCallback(const std::string& specialItem, std::function<void(int)> winCallback) override {
        _winCallbacks[specialItem] = std::move(winCallback);
    }

    void SetSpecialItemMultiplier(const std::string& itemId, int multiplier) override {
        _multipliers[itemId] = multiplier;
    }

    void CreateSpecialItem(const std::string& id, bool shouldCountOnLose, ItemReleaseCallback collectionCallback,
                           std::optional<glm::vec3> explicitPosition) override {
        // An item still in flight when its level ends must neither act on the next one nor count in it.
        auto onReleased = [=, this, level = _field.LevelScope()](IItem3dViewModel& item) {
            if (level.IsEnded())
                return;
            // The callback goes first, so it still sees the tally without this item.
            if (collectionCallback)
                collectionCallback(item);
            if (shouldCountOnLose)
                Count(id);
        };
        const glm::vec3 position = explicitPosition ? *explicitPosition : RandomPosition();
        _items3dFactory.CreateItem3d(_model.GetItem(id), position, _random.Rotation(), std::move(onReleased), true);
    }

    void UtilizeCollectedItems(bool isWin) override {
        if (isWin) {
            // The tally comes as a copy, so a callback may change the original without disturbing
            // the loop. What a callback adds is emptied below with the rest.
            for (const auto& [id, count] : _model.GetCollectedSpecialItems()) {
                // An id without a registered callback yields an empty function and is skipped.
                if (const auto callback = _winCallbacks[id])
                    callback(count);
            }
        }
        _model.ClearCollectedSpecialItems();
    }

private:
    void Count(const std::string& id) {
        // The multiplier is read at release, not at creation. With 3, an item not yet collected
        // fires three updates, with counts 1, 2 and 3; with 0 or less it is not counted.
        const int multiplier = _multipliers.contains(id) ? _multipliers.at(id) : 1;
        for (int i = 0; i < multiplier; ++i)
            _model.AddCollectedSpecialItem(id);
    }

    glm::vec3 RandomPosition() {
        const BorderData borders = _field.Borders();
        // The factor pulls the point towards zero: borders of -10 and 10 give a range from -9 to
        // 9.
        return {DropSpread * _random.Range(borders.LeftBorder, borders.RightBorder), DropHeight,
                DropSpread * _random.Range(borders.BottomBorder, borders.TopBorder)};
    }

    SpecialItemsModel& _model;
    IItems3dFactory& _items3dFactory;
    IGameFieldModel& _field;
    Engine::Random& _random;
    std::map<std::string, std::function<void(int)>> _winCallbacks;
    std::map<std::string, int> _multipliers;
};

} // namespace

void InstallSpecialItems(Plinthos::Installer& installer) {
    installer.FastBind<SpecialItemsModel, ISpecialItemsModel>();
    installer.FastBind<SpecialItemsService, ISpecialItemsService>();
}

} // namespace Corvantis::Tessary
