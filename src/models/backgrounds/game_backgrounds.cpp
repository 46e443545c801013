/*
 * Downloads the background assets, builds one item for each entry of a configuration, and keeps
 * one of them selected with its level sprites loaded. DownloadAssets has to come first, since it
 * fills the list that the other methods work on; until then nothing is selected. A selection loads
 * the item's sprites, then publishes the item, then stores its id for the next run. Callers get
 * pointers to the items themselves and see their sprites come and go. Changing the selection
 * unloads nothing: that is left to ReleaseAllContentExceptNeighboursIcon.
 */
#include "models/backgrounds/game_backgrounds.h"

#include "core/storage/storage_model.h"
#include "core/time/time_debugger.h"
#include "engine/json/json.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <deque>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

constexpr const char* AssetGroup = "backgrounds";
constexpr const char* ConfigAsset = "GameBackgroundsConfig";
constexpr const char* SelectionKey = "SelectedBackground";
/// As many as the settings show beside the selected one.
constexpr int NeighboursAtStart = 2;

// `Id` names the entry for lookup and storage. The other fields are asset keys that Background
// passes to LoadAsset.
struct GameBackgroundConfig {
    std::string Id;
    std::string IconId;
    std::string PreviewId;
    std::string FieldBackgroundId;
    std::string FieldLowerBackgroundId;
    std::string GoalsBackgroundId;
    std::string RaccoonBackgroundId;
    std::string TimerBackgroundId;
    std::vector<std::string> ShelvesId;
    std::vector<std::string> ShelvesLightId;

    void Keys(auto& key) {
        key("Id", Id);
        key("IconId", IconId);
        key("PreviewId", PreviewId);
        key("FieldBackgroundId", FieldBackgroundId);
        key("FieldLowerBackgroundId", FieldLowerBackgroundId);
        key("GoalsBackgroundId", GoalsBackgroundId);
        key("RaccoonBackgroundId", RaccoonBackgroundId);
        key("TimerBackgroundId", TimerBackgroundId);
        key("ShelvesId", ShelvesId);
        key("ShelvesLightId", ShelvesLightId);
    }
};

struct GameBackgroundsConfig {
    std::vector<GameBackgroundConfig> GameBackgrounds;

    void Keys(auto& key) { key("GameBackgrounds", GameBackgrounds); }
};

/// An item with the means to fill and empty it. What is loaded already is never loaded again.
class Background : public GameBackgroundItem {
public:
    // The base copies its two strings out of `config` before `_config` moves from it. Bases are
    // initialised ahead of members, so this order holds.
    Background(GameBackgroundConfig config, IAssetsModel& assets)
        : GameBackgroundItem{config.Id, config.FieldBackgroundId}, _config(std::move(config)), _assets(assets) {}

    Promise<> LoadIcon() { return Load(Icon, _config.IconId); }

    Promise<> LoadIconAndPreview() {
        co_await LoadIcon();
        co_await Load(Preview, _config.PreviewId);
    }

    // Loads one sprite after another, leaving out the icon and the preview. If one fails, those
    // before it stay loaded, and the next call carries on from there.
    Promise<> LoadAllContent() {
        co_await Load(FieldBackground, _config.FieldBackgroundId);
        co_await Load(FieldLowerBackground, _config.FieldLowerBackgroundId);
        co_await Load(GoalsBackground, _config.GoalsBackgroundId);
        co_await Load(RaccoonBackground, _config.RaccoonBackgroundId);
        co_await Load(TimerBackground, _config.TimerBackgroundId);
        co_await Load(Shelves, _config.ShelvesId);
        co_await Load(ShelvesLight, _config.ShelvesLightId);
    }

    void ReleaseAllExceptIcon() {
        for (auto* sprite : {&Preview, &FieldBackground, &FieldLowerBackground, &GoalsBackground, &RaccoonBackground,
                             &TimerBackground})
            sprite->SetValue(nullptr);
        Shelves.clear();
        ShelvesLight.clear();
    }

    void ReleaseAllContent() {
        ReleaseAllExceptIcon();
        Icon.SetValue(nullptr);
    }

private:
    // The key is held by reference while the load is suspended. It refers into `_config`, so the
    // item has to outlive the load.
    Promise<> Load(Helmsa::Mutable<Engine::SpritePtr>& sprite, const std::string& key) {
        if (!sprite.Value())
            sprite.SetValue(co_await _assets.LoadAsset<Engine::Sprite>(key, false));
    }

    // The number of sprites loaded is also the index of the next key, which keeps the slot order
    // after a failure. With one of three shelves present, the next call goes on with `keys[1]`.
    Promise<> Load(std::vector<Engine::SpritePtr>& sprites, const std::vector<std::string>& keys) {
        while (sprites.size() < keys.size())
            sprites.push_back(co_await _assets.LoadAsset<Engine::Sprite>(keys[sprites.size()], false));
    }

    GameBackgroundConfig _config;
    IAssetsModel& _assets;
};

class GameBackgroundService final : public IGameBackgroundService, public Helmsa::Owner {
public:
    GameBackgroundService(IAssetsModel& assets, IStorageModel& storage, ITimeDebugger& timeDebugger)
        : _assets(assets), _storage(storage), _timeDebugger(timeDebugger) {}

    Items GameBackgroundItems() const override {
        Items items;
        for (const Background& item : _items)
            items.push_back(&item);
        return items;
    }

    Helmsa::IBindable<const GameBackgroundItem*> SelectedBackgroundItem() const override { return _selected; }

    Items GetCurrentAndNeighbourItems(int neighbourCount) const override {
        Items items;
        for (const size_t index : GetCurrentItemAndNeighbourIndexes(neighbourCount))
            items.push_back(&_items[index]);
        return items;
    }

    // Init runs only after the download has succeeded. A standard exception from either, such as
    // the one for an empty configuration, ends as a warning here, and the caller sees a normal
    // finish.
    Promise<> DownloadAssets(DownloadProgress progress) override {
        const auto block = _timeDebugger.StartMeasure("Loading game backgrounds");
        try {
            co_await DownloadGroup(std::move(progress));
            co_await Init();
        } catch (const std::exception& error) {
            Helmsa::Logger::LogWarning("Backgrounds assets loading failed: " + Helmsa::ErrorText(error));
        }
    }

    // The id is taken by value because the coroutine still needs it after the load has suspended
    // it.
    Promise<bool> TrySelectBackground(std::string itemId) override {
        const auto item = std::ranges::find(_items, itemId, &Background::Id);
        if (item == _items.end())
            co_return false;

        // Loading comes before publishing, so a subscriber finds the level sprites in place. If it
        // throws, neither the selection nor the stored id has changed.
        co_await item->LoadAllContent();
        _selected.SetValue(&*item);
        _storage.SaveString(SelectionKey, itemId);
        co_return true;
    }

    Promise<> LoadIconAndPreviewForAll() override {
        for (Background& item : _items)
            co_await item.LoadIconAndPreview();
    }

    // With five items, index 4 selected and a count of 2, item 4 keeps everything, items 0 and 1
    // keep their icons, and items 2 and 3 lose all. Without a selection there are no neighbours,
    // so every item is emptied.
    void ReleaseAllContentExceptNeighboursIcon(int neighbourCount) override {
        const Items neighbours = GetCurrentAndNeighbourItems(neighbourCount);
        for (Background& item : _items) {
            // The selected item is among `neighbours` too, so without this skip it would lose its
            // level sprites.
            if (&item == _selected.Value())
                continue;
            if (std::ranges::count(neighbours, &item) > 0)
                item.ReleaseAllExceptIcon();
            else
                item.ReleaseAllContent();
        }
    }

private:
    Promise<> DownloadGroup(DownloadProgress progress) {
        const auto block = _timeDebugger.StartMeasure("Loading game backgrounds assets");
        co_await _assets.DownloadAssets({AssetGroup}, std::move(progress));
    }

    Promise<> Init() {
        const auto text = co_await _assets.LoadAsset<std::string>(ConfigAsset);
        // Empty text never reaches the parser and counts as no configuration.
        auto config = text->empty() ? std::nullopt : Engine::ReadJson<std::optional<GameBackgroundsConfig>>(*text);
        if (!config) {
            Helmsa::Logger::LogError("GameBackgrounds Config is null");
            co_return;
        }
        // An empty list has to stop here, because `front()` below needs an element.
        if (config->GameBackgrounds.empty())
            throw std::runtime_error("No background is configured.");

        for (GameBackgroundConfig& entry : config->GameBackgrounds)
            _items.emplace_back(std::move(entry), _assets);
        // A stored id that is no longer in the list falls back to the first entry, whose id is
        // then stored in its place. A sprite that fails to load has no such fallback: the
        // exception leaves Init at once.
        if (!co_await TrySelectBackground(_storage.LoadString(SelectionKey)))
            co_await TrySelectBackground(_items.front().Id);
        // The selected item needs this as well, since LoadAllContent leaves its icon out.
        for (const size_t index : GetCurrentItemAndNeighbourIndexes(NeighboursAtStart))
            co_await _items[index].LoadIcon();
    }

    // Counts forward from the selection and wraps round: index 4 of five items with two neighbours
    // gives 4, 0, 1. When more are asked for than exist, indexes repeat, so two items give 0, 1,
    // 0.
    std::vector<size_t> GetCurrentItemAndNeighbourIndexes(int neighbourCount) const {
        if (!_selected.Value())
            return {};

        // The search finds an entry, because `_selected` is only ever set to an element of
        // `_items` and none is removed.
        const size_t current = std::ranges::find(_items, _selected.Value()->Id, &Background::Id) - _items.begin();
        std::vector<size_t> indexes;
        for (int step = 0; step <= neighbourCount; ++step)
            indexes.push_back((current + step) % _items.size());
        return indexes;
    }

    IAssetsModel& _assets;
    IStorageModel& _storage;
    ITimeDebugger& _timeDebugger;
    // A deque, because adding at its end leaves the existing elements where they are. `_selected`
    // and the callers hold pointers to them, which a growing vector would break.
    std::deque<Background> _items;
    Helmsa::Mutable<const GameBackgroundItem*> _selected;
};

} // namespace

void InstallGameBackgrounds(Plinthos::Installer& installer) {
    installer.FastBind<GameBackgroundService, IGameBackgroundService>();
}

} // namespace Corvantis::Tessary
