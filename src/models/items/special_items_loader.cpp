/*
 * Turns the wishes of registered providers into cached assets and releases those no longer wanted.
 * `Want` starts a load, which waits for the catalogue, withdraws pending release marks and caches
 * the files. `Drop` starts an unload, which waits for running loads and then marks the files that
 * no wanted item shares. An id may be wanted but not yet loaded, or loaded but no longer wanted,
 * so the coroutines look at `_wanted` again after waiting.
 */
#include "models/items/special_items_loader.h"

#include "core/assets/assets_release_scheduler.h"
#include "helmsa/logger.h"
#include "helmsa/promise_tool.h"
#include "models/items/item_assets.h"
#include "models/items/special_items.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <set>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

class SpecialItemsLoader final : public ISpecialItemsLoader, public Helmsa::Owner {
public:
    SpecialItemsLoader(ISpecialItemsModel& specialItemsModel, IAssetsModel& assetsModel,
                       IAssetsReleaseScheduler& releaseScheduler)
        : _specialItemsModel(specialItemsModel), _assetsModel(assetsModel), _releaseScheduler(releaseScheduler) {}

    void RegisterSpecialItemsProvider(SpecialItemsProvider& provider) override {
        if (!_providers.insert(&provider).second)
            return;
        for (const std::string& id : provider.SpecialItemsToLoad)
            Want(id);
        provider.OnSpecialItemAdded.Add(this, &SpecialItemsLoader::Want);
        provider.OnSpecialItemRemoved.Add(this, &SpecialItemsLoader::Drop);
    }

    const std::vector<std::string>& GetLoadedItems() const override { return _loaded; }
    Promise<> AwaitItemsLoading() override { return Helmsa::PromiseTool::AwaitAll(_loads); }

private:
    struct Mark {
        std::string Path;
        ReleaseMarkToken Token;
    };

    void Want(const std::string& id) {
        if (id.empty())
            return Helmsa::Logger::LogError("Attempt to load null item!");
        if (!_wanted.insert(id).second)
            return;
        // Loads that have ended are dropped here, so the list does not grow with each new wish.
        std::erase_if(_loads, [](const Promise<>& load) { return !load.IsPending(); });
        _loads.push_back(Helmsa::Ended(Load(id)));
    }

    void Drop(const std::string& id) {
        // The id leaves `_wanted` before the unload starts, so `IsPathWanted` no longer counts it
        // as a user of its files.
        if (_wanted.erase(id) > 0)
            Unload(id);
    }

    // The id is taken by value because the coroutine outlives the event call that passed it.
    Promise<> Load(std::string id) {
        co_await _specialItemsModel.CatalogueLoaded();
        const Item& item = _specialItemsModel.GetItem(id);
        // Marks left by an earlier drop must go before caching, or the release would take the
        // files from an item that is wanted again.
        for (const std::string& path : ItemAssetPaths(item))
            WithdrawMarks(path);
        co_await CacheItemAssets(_assetsModel, item);
        // An item wanted again before its release is still listed and must not appear twice.
        if (!IsLoaded(id))
            _loaded.push_back(id);
    }

    /// The files go when the main screen next opens, since the running level may still show the item.
    Promise<> Unload(std::string id) {
        // A load of this very item may still be running. Once it has ended, a missing entry in
        // `_loaded` means that the load failed and there is nothing to release.
        co_await AwaitItemsLoading();
        if (!IsLoaded(id))
            co_return;

        std::vector<Promise<>> releases;
        for (const std::string& path : ItemAssetPaths(_specialItemsModel.GetItem(id))) {
            if (!IsPathWanted(path))
                releases.push_back(Release(path));
        }
        co_await Helmsa::PromiseTool::AwaitAll(std::move(releases));
        // The item may have been wanted again during the wait; then it stays listed.
        if (!_wanted.contains(id))
            std::erase(_loaded, id);
    }

    /// Completes when the path has been released, or is wanted again.
    Promise<> Release(std::string path) {
        const ReleaseMarkToken token = _releaseScheduler.MarkAssetsToRelease(path);
        _marks.push_back({path, token});
        co_await token.AwaitRelease();
        // Compared by token, since two dropped items that share a file may both have marked its
        // path.
        std::erase_if(_marks, [&](const Mark& mark) { return mark.Token == token; });
    }

    void WithdrawMarks(const std::string& path) {
        // Loops over a copy, because cancelling a mark can resume `Release`, which erases from
        // `_marks`.
        for (const Mark& mark : std::vector(_marks)) {
            if (mark.Path == path)
                mark.Token.CancelMark();
        }
    }

    bool IsLoaded(const std::string& id) const { return std::ranges::count(_loaded, id) > 0; }

    /// Items may share files: all the hammers have one preview.
    bool IsPathWanted(const std::string& path) const {
        return std::ranges::any_of(_wanted, [&](const std::string& id) {
            // A wanted id that the catalogue does not hold has no files and so keeps no path.
            const Item* item = _specialItemsModel.Items().Find(id);
            return item && std::ranges::count(ItemAssetPaths(*item), path) > 0;
        });
    }

    ISpecialItemsModel& _specialItemsModel;
    IAssetsModel& _assetsModel;
    IAssetsReleaseScheduler& _releaseScheduler;
    std::set<const SpecialItemsProvider*> _providers;
    std::set<std::string> _wanted;
    std::vector<std::string> _loaded;
    std::vector<Promise<>> _loads;
    std::vector<Mark> _marks;
};

} // namespace

void InstallSpecialItemsLoader(Plinthos::Installer& installer) {
    installer.FastBind<SpecialItemsLoader, ISpecialItemsLoader>();
}

} // namespace Corvantis::Tessary
