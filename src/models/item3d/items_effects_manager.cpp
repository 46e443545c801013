/*
 * Puts the release and destroy effects into the asset cache in one go, and later hands out their
 * blueprints from there without waiting. The path ties the two halves together: Load caches a
 * template asset under it, and Cached finds that asset by the same path and passes its key to the
 * templates. A getter may therefore ask only for paths that LoadEffects has loaded.
 */
#include "models/item3d/items_effects_manager.h"

#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "core/time/time_debugger.h"
#include "engine/scene/templates.h"
#include "helmsa/promise_tool.h"
#include "models/weekly_challenge/weekly_challenge_service.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <array>

namespace Corvantis::Tessary {
namespace {

constexpr const char* GeneralReleaseEffect = "Effects/ItemsRelease/ItemsRelease";
constexpr const char* GeneralDestroyEffect = "Effects/ItemsDestroy/Default";

/// The special items that have a release effect of their own.
constexpr std::array EffectsToPreload{"Clock_SpecialItem",     "Coin_SpecialItem",        "Gem_SpecialItem",
                                      "Lightning_SpecialItem", "Special_Hammer",          "SpecialItemWeekly",
                                      "ColoredHammer",         "ColoredHammer_Blue",      "ColoredHammer_Brown",
                                      "ColoredHammer_Green",   "ColoredHammer_LightBlue", "ColoredHammer_Orange",
                                      "ColoredHammer_Pink",    "ColoredHammer_Purple",    "ColoredHammer_Red",
                                      "ColoredHammer_Skin",    "ColoredHammer_Yellow",    "DiscoBall"};

class ItemsEffectsManager final : public IItemsEffectsManager, public Helmsa::Owner {
public:
    ItemsEffectsManager(IAssetsModel& assetsModel, IWeeklyChallengeModel& weeklyChallengeModel,
                        ITimeDebugger& timeDebugger, Engine::Templates& templates)
        : _assetsModel(assetsModel), _weeklyChallengeModel(weeklyChallengeModel), _timeDebugger(timeDebugger),
          _templates(templates) {}

    Helmsa::Promise<> LoadEffects() override {
        // Kept in the coroutine until it finishes, so it spans the wait for the loads and not just
        // their start.
        const auto block = _timeDebugger.StartMeasure("Initializing effects manager");
        std::vector loads{Load(GeneralReleaseEffect), Load(GeneralDestroyEffect)};
        for (const char* itemId : EffectsToPreload)
            loads.push_back(Load(AssetPaths::SpecialItemReleaseEffect(itemId)));
        // The loads are awaited together, not one after another.
        co_await Helmsa::PromiseTool::AwaitAll(std::move(loads));
    }

    const Engine::Blueprint& GetReleaseEffect(const std::string& itemId) const override {
        // An id outside the list falls back to the general effect, which also keeps Cached from
        // looking for a path that was not loaded. A new special effect thus needs its id in the
        // list. The item that the weekly challenge requires gets the general effect too, even when
        // it is listed: Clock_SpecialItem loses its own effect while it is the required one.
        const bool hasOwn = std::ranges::find(EffectsToPreload, itemId) != EffectsToPreload.end() &&
                            _weeklyChallengeModel.RequiredItemId().Value() != itemId;
        return hasOwn ? Cached(AssetPaths::SpecialItemReleaseEffect(itemId)) : GetReleaseEffect();
    }

    const Engine::Blueprint& GetReleaseEffect() const override { return Cached(GeneralReleaseEffect); }
    const Engine::Blueprint& GetDestroyEffect() const override { return Cached(GeneralDestroyEffect); }

private:
    Helmsa::Promise<> Load(std::string path) { return _assetsModel.CacheAsset<TemplateAsset>(std::move(path)); }

    // The view is used only during the call, so a caller may pass a temporary path.
    const Engine::Blueprint& Cached(std::string_view path) const {
        return _templates.Get(_assetsModel.GetCachedAsset<TemplateAsset>(path)->Key);
    }

    IAssetsModel& _assetsModel;
    IWeeklyChallengeModel& _weeklyChallengeModel;
    ITimeDebugger& _timeDebugger;
    Engine::Templates& _templates;
};

} // namespace

void InstallItemsEffects(Plinthos::Installer& installer) {
    installer.FastBind<ItemsEffectsManager, IItemsEffectsManager>();
}

} // namespace Corvantis::Tessary
