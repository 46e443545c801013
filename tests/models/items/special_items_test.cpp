// Loading and releasing the special items, and counting those that were collected.
#include "core/assets/assets_model.h"
#include "core/assets/assets_release_scheduler.h"
#include "models/game/level_steps.h"
#include "models/items/special_items.h"
#include "models/items/special_items_loader.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

// Drives the special items through a provider that the fixture owns: it names the items to load,
// and its added and removed callbacks report later changes. Loading needs the catalogue that
// LoadItems brings in, and a removal takes effect only when the release scheduler runs. The later
// cases play a level to see which special items reach the field and how the collected ones are
// handed over at a win.
class SpecialItems : public LevelTest {
protected:
    bool IsLoaded(const std::string& id) {
        // Exactly one entry is expected, so an item listed twice fails as well.
        return std::ranges::count(Get<ISpecialItemsLoader>().GetLoadedItems(), id) == 1;
    }

    void Register(std::vector<std::string> ids) {
        Provider.SpecialItemsToLoad = std::move(ids);
        Get<ISpecialItemsLoader>().RegisterSpecialItemsProvider(Provider);
    }

    SpecialItemsProvider Provider;
};

TEST_F(SpecialItems, AnEarlyLoadWaitsForTheCatalogueAndABadOneSparesTheRest) {
    Register({"Ghost", "Gem_SpecialItem"});
    const auto loading = Get<ISpecialItemsLoader>().AwaitItemsLoading();
    EXPECT_TRUE(loading.IsPending());

    Get<ISpecialItemsService>().LoadItems();
    // The promise from before the catalogue is the one awaited, so it has to complete even though
    // Ghost cannot be loaded.
    Await(loading);
    EXPECT_TRUE(IsLoaded("Gem_SpecialItem"));
    EXPECT_FALSE(IsLoaded("Ghost"));
    ExpectLog("no item Ghost");
}

TEST_F(SpecialItems, UnloadingOneHammerLeavesThePreviewThatAnotherNeeds) {
    // Looks in the cache alone, so that asking does not itself load the preview.
    const auto hasPreview = [&] {
        return Get<IAssetsModel>().TryGetCachedAsset<Engine::Sprite>("SpecialItems/Previews/ColoredHammer_Rainbow") !=
               nullptr;
    };
    Await(Get<ISpecialItemsService>().LoadItems());
    Register({"ColoredHammer_Red"});
    Provider.OnSpecialItemRemoved("ColoredHammer_Red");
    Provider.OnSpecialItemAdded("ColoredHammer_Blue");
    // The removal only marks the item; it stays loaded until the marked assets are released.
    EXPECT_TRUE(IsLoaded("ColoredHammer_Red"));

    Get<IAssetsReleaseScheduler>().ReleaseMarkedAssets();
    EXPECT_FALSE(IsLoaded("ColoredHammer_Red"));
    // Blue was added before the release, so the preview it shares with red is still needed and
    // survives red's unloading.
    EXPECT_TRUE(hasPreview());

    Provider.OnSpecialItemRemoved("ColoredHammer_Blue");
    Get<IAssetsReleaseScheduler>().ReleaseMarkedAssets();
    EXPECT_FALSE(hasPreview());
}

TEST_F(SpecialItems, ALevelGoesWithoutAnEventItemThatIsNotLoaded) {
    Play({{"apple", 3}});
    const LevelContent content{.Goal = {{"apple", 3}}, .Special = {{"Ghost", 2}, {ClockItemId, 1}}};
    // Ghost is dropped from the content that comes back, while the clock keeps its count.
    EXPECT_EQ(Await(Get<IFieldBuilder>().LoadContent(content)).Special, (std::vector<ItemCount>{{ClockItemId, 1}}));
    ExpectLog("not loaded: Ghost");
}

TEST_F(SpecialItems, AWinHandsOverTheTallyWithItsMultiplier) {
    const std::string feather = "SpecialItemWeekly_Feather";
    Register({feather});
    Play({{"apple", 3}});
    auto& service = Get<ISpecialItemsService>();
    int handedOver = 0;
    // Adding up rather than assigning makes a second call visible: one feather times the
    // multiplier of 2 gives 2, and a repeated hand-over would give 4.
    service.UpdateSpecialItemWinCallback(feather, [&](int count) { handedOver += count; });
    service.SetSpecialItemMultiplier(feather, 2);
    service.CreateSpecialItem(feather, true, {}, std::nullopt);
    Run(1);

    // The feather goes first because the third apple meets the goal and ends the level.
    Take({feather, "apple", "apple", "apple"});
    ASSERT_TRUE(RunUntil([&] { return !Field().IsPlaying().Value(); }));
    EXPECT_EQ(handedOver, 2);
    EXPECT_TRUE(Get<ISpecialItemsModel>().GetCollectedSpecialItems().empty());
}

} // namespace
} // namespace Corvantis::Tessary
