// The cache, its release, hubs and downloaded bundles.
#include "core/assets/asset_hubs_manager.h"
#include "core/assets/assets_release_scheduler.h"
#include "core/assets/shipped_hubs.h"
#include "engine/assets/asset_store.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "platform/host/host.h"
#include "support/game_test.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

// Tests the asset cache, the hubs that fill it and the bundles downloaded over the baked files.
// Text plants a made-up asset in the store and returns the entry that a hub lists for it, Cache
// loads such an asset into the cache, and Serve makes the host answer a path with a given body.
// The bundle tests share one order of calls: serve a catalog and its bundles, take the catalog in
// with FetchRemoteAssetsData, download a group by its key, then load the asset by its short path.
class AssetsTest : public GameTest {
protected:
    IAssetsModel& Assets() { return Get<IAssetsModel>(); }
    bool IsCached(std::string_view path) { return Assets().TryGetCachedAsset<std::string>(path) != nullptr; }

    std::pair<std::string, AssetType> Text(const std::string& path) {
        Get<Engine::AssetStore>().OverrideText(path, "text");
        return {path, AssetType::Text};
    }

    void Cache(const std::string& path) { Await(Assets().CacheAsset<std::string>(Text(path).first)); }
    void Serve(std::string_view path, std::string body) {
        Get<Host>().Override(path, Engine::HttpResponse::Answer(200, std::move(body)));
    }
};

TEST_F(AssetsTest, OnlyCachedLoadsStayAndOnlyPatternsReleaseMany) {
    for (const char* path : {"Items/x1", "Items/x10", "SpecialItems/x1"})
        Cache(path);
    // The false asks for a load that leaves nothing in the cache.
    Await(Assets().LoadAsset<std::string>("badwords", false));
    EXPECT_FALSE(IsCached("badwords"));
    // Asking for a cached asset as another type is an error, not a miss.
    EXPECT_THROW(Assets().GetCachedAsset<TemplateAsset>("Items/x1"), std::logic_error);
    // A path that climbs with ".." is refused even though it leads back to a file that exists.
    EXPECT_ANY_THROW(Await(Assets().LoadAsset<std::string>("../assets/badwords")));

    auto& scheduler = Get<IAssetsReleaseScheduler>();
    const auto released = scheduler.MarkAssetsToRelease("Items/x1").AwaitRelease();
    // A second mark on the same path must not disturb the first, whose release is still awaited.
    scheduler.MarkAssetsToRelease("Items/x1");
    const ReleaseMarkToken token = scheduler.MarkAssetsToRelease("SpecialItems/x1");
    const auto withdrawn = token.AwaitRelease();
    // Cancelling settles the wait with false and keeps the asset through the release below.
    token.CancelMark();
    // Marking alone frees nothing; that takes ReleaseMarkedAssets.
    EXPECT_TRUE(IsCached("Items/x1"));
    scheduler.ReleaseMarkedAssets();
    EXPECT_TRUE(Await(released));
    EXPECT_FALSE(Await(withdrawn));
    EXPECT_FALSE(IsCached("Items/x1"));
    // A mark names one whole path, so "Items/x1" does not take "Items/x10" with it.
    EXPECT_TRUE(IsCached("Items/x10"));

    // Here the text is a pattern. Its ^ is what spares "SpecialItems/x1", which also contains
    // "Items/".
    Assets().ReleaseLoadedAssets("^Items/.*");
    EXPECT_FALSE(IsCached("Items/x10"));
    EXPECT_TRUE(IsCached("SpecialItems/x1"));
}

TEST_F(AssetsTest, AHubBringsItsChildScopesAndReplacesTheLastOne) {
    auto& hubs = Get<IAssetHubsManager>();
    hubs.RegisterHub({"A", {Text("a"), Text("both")}, {"Shared"}});
    hubs.RegisterHub({"B", {Text("b"), Text("both")}, {"Shared"}});
    hubs.RegisterHub({"Shared", {Text("shared")}, {"Deep"}});
    // Shared and Deep name each other as children, so loading has to stop at a scope it has
    // already met.
    hubs.RegisterHub({"Deep", {Text("deep")}, {"Shared"}});
    Await(hubs.LoadByContainingAsset("a"));
    const auto shared = Assets().GetCachedAsset<std::string>("deep");

    // "b" swaps hub A for B. "both" is listed by two hubs and "nowhere" by none; each is logged,
    // and B is still loaded afterwards.
    for (const char* path : {"b", "both", "nowhere"})
        Await(hubs.LoadByContainingAsset(path));
    EXPECT_FALSE(hubs.IsAssetLoaded("a") || IsCached("a"));
    EXPECT_TRUE(hubs.IsAssetLoaded("b") && IsCached("b"));
    // Comparing pointers shows that the scope common to both hubs was kept through the swap, not
    // released and loaded again.
    EXPECT_EQ(Assets().GetCachedAsset<std::string>("deep"), shared);
    ExpectLog("Several asset hubs found");
    ExpectLog("There is no asset hub for asset with path nowhere");
}

// Only one hub is loaded at a time, and quitting a level lifts its curtain by swapping hubs: the level's hub must hold
// every view that a level opens, and none of the screens that it quits to.
TEST_F(AssetsTest, EveryViewIsInOneShippedHubAndTheLevelsLeavesTheLobbyOut) {
    const std::vector<AssetHubData> shipped = ReadShippedHubs(Get<Engine::AssetStore>());
    // Exactly one hub may list a view: with none it could not be loaded by its path, and with two
    // the choice would be ambiguous.
    for (const std::string& view : GetDriver().GetGame().GetInstaller().ViewNames())
        EXPECT_EQ(std::ranges::count_if(shipped,
                                        [&](const AssetHubData& hub) {
                                            return std::ranges::count(hub.Assets,
                                                                      std::pair{view, AssetType::Template}) > 0;
                                        }),
                  1)
            << view;

    Ready(); // the portal registers the hub of its previews
    auto& hubs = Get<IAssetHubsManager>();
    for (const AssetHubData& hub : shipped) {
        for (const auto& [path, type] : hub.Assets) {
            Await(hubs.LoadByContainingAsset(path));
            // "Message" has to be there whichever hub is loaded.
            EXPECT_TRUE(hubs.IsAssetLoaded(path) && hubs.IsAssetLoaded("Message")) << path;
        }
    }
    Await(hubs.LoadByContainingAsset("GameField"));
    for (const char* view : {"GameOverlay", "PausePopup", "Item3d"})
        EXPECT_TRUE(hubs.IsAssetLoaded(view)) << view;
    EXPECT_FALSE(hubs.IsAssetLoaded("MainScreen") || hubs.IsAssetLoaded("RaceWindow"));
}

TEST_F(AssetsTest, AGroupIsDownloadedOnceAndThenWorksOffline) {
    const std::string bundle = "Assets/Production/2/News/Today.txt.bundle";
    // From AssetCache, three of the four steps up only undo Assets/Production/2; the fourth would
    // leave the cache for the data folder, where the saves are.
    const Json groups{{"news", {bundle}}, {"evil", {"Assets/Production/2/../../../../player.db.bundle"}}};
    Serve("Assets/Production/1/catalog.json", Json{{"m_InternalIds", {bundle}}, {"groups", groups}}.dump());
    Serve(bundle, "fresh");
    Await(Assets().FetchRemoteAssetsData());

    std::vector<std::pair<int, int>> reports;
    Await(
        Assets().DownloadAssets({"news", "", "evil"}, [&](int done, int total) { reports.emplace_back(done, total); }));
    // Of three keys only "news" completes, so the count stops at 1 of 3. The empty key and the
    // refused one do not fail the whole call, but a call with the refused one alone throws.
    EXPECT_EQ(reports, (decltype(reports){{0, 3}, {1, 3}}));
    ExpectLog("GroupKey is null or empty.");
    EXPECT_ANY_THROW(Await(Assets().DownloadAssets({"evil"})));

    Restart();
    Do("net off");
    // Offline this must still succeed, since the download and the load below work from what the
    // last session kept.
    Await(Assets().FetchRemoteAssetsData());
    Await(Assets().DownloadAssets({"news"}));
    EXPECT_EQ(*Await(Assets().LoadAsset<std::string>("News/Today")), "fresh");

    Do("net on");
    Await(Assets().FetchRemoteAssetsData());
    // Taking in a catalog also deletes the copies that it does not name.
    EXPECT_FALSE(Get<Engine::DataFolder>().Exists("AssetCache/" + bundle)) << "the host no longer lists it";
}

// A bundle can be fetched again, and a disk short of room keeps the saves instead.
TEST_F(AssetsTest, ABundleGivesWayToTheSaves) {
    const std::string bundle = "Assets/Production/2/News/Today.txt.bundle";
    Serve("Assets/Production/1/catalog.json",
          Json{{"m_InternalIds", {bundle}}, {"groups", {{"news", {bundle}}}}}.dump());
    Serve(bundle, "fresh");
    Await(Assets().FetchRemoteAssetsData());
    Do("disk full");
    ExpectLog("Could not write player.db: No space left on device");
    // The failed download must leave no partial file behind, and the same group can be asked for
    // again once there is room, without another fetch of the catalog.
    EXPECT_THROW(Await(Assets().DownloadAssets({"news"})), std::runtime_error);
    EXPECT_FALSE(Get<Engine::DataFolder>().Exists("AssetCache/" + bundle));
    Do("disk ok");
    Await(Assets().DownloadAssets({"news"}));
    EXPECT_EQ(*Await(Assets().LoadAsset<std::string>("News/Today")), "fresh");
}

// A link planted among the bundles, in place of one or of a folder on the way to it, is set aside and never read: the
// bundle is fetched again.
TEST_F(AssetsTest, ALinkAmongTheBundlesIsSetAsideAndNeverRead) {
    const std::string bundle = "Assets/Production/2/News/Today.txt.bundle";
    Serve("Assets/Production/1/catalog.json",
          Json{{"m_InternalIds", {bundle}}, {"groups", {{"news", {bundle}}}}}.dump());
    Serve(bundle, "fresh");
    Await(Assets().FetchRemoteAssetsData());
    const TempFolder outside;
    Engine::ReplaceFile(outside.Path() / "secret", "the player's own");
    // This tree repeats the bundle's own path, so a link in place of the "Assets" folder would
    // lead to a file of just the right name.
    Engine::ReplaceFile(outside.Path() / "tree/Production/2/News/Today.txt.bundle", "the player's own");
    const std::filesystem::path cache = Get<Engine::DataFolder>().Path() / "AssetCache";
    const struct {
        std::string Link;
        std::filesystem::path Target;
    } cases[] = {
        {bundle, outside.Path() / "secret"},
        {"Assets", outside.Path() / "tree"},
    };
    for (const auto& [link, target] : cases) {
        // remove_all deletes a link itself and not what it points to, so clearing up between cases
        // leaves the outside files alone.
        std::filesystem::remove_all(cache / "Assets");
        std::filesystem::create_directories((cache / link).parent_path());
        std::filesystem::create_symlink(target, cache / link);
        Await(Assets().DownloadAssets({"news"}));
        // Loaded without caching, or the text from the first case could answer for the second.
        EXPECT_EQ(*Await(Assets().LoadAsset<std::string>("News/Today", false)), "fresh") << link;
        // The link is renamed with ".bad" and is still a link, so it was moved and not followed.
        EXPECT_TRUE(std::filesystem::is_symlink(cache / (link + ".bad"))) << link;
    }
    // Downloading must not have written through the links either.
    EXPECT_EQ(Engine::ReadWholeFile(outside.Path() / "secret"), "the player's own");
    EXPECT_EQ(Engine::ReadWholeFile(outside.Path() / "tree/Production/2/News/Today.txt.bundle"), "the player's own");
    ExpectLog("is a link, which the game never opens");
}

// The store reads a bundle from the disk at every use. One that cannot be loaded as what it stands in for never takes
// the baked file's place, whether the host served it so or it was harmed in the folder, where it is fetched again.
TEST_F(AssetsTest, ABundleThatCannotBeLoadedLeavesTheBakedFileInPlace) {
    const std::string key = "backgrounds/glade/field";
    const std::string bundle = "Assets/Production/2/" + key + ".png.bundle";
    const std::string mesh = Get<Engine::AssetStore>().Keys(Engine::AssetKind::Mesh).front();
    const std::string meshBundle = "Assets/Production/2/" + mesh + ".mesh.bundle";
    const std::filesystem::path copy = Options.DataFolder / "AssetCache" / bundle;
    // A valid picture from another background, so a good download differs in content from an
    // unusable one only by what is served.
    const std::string picture = *Get<Engine::AssetStore>().ReadFile("backgrounds/lagoon/field.png");
    // Serves both groups in one catalog and takes it in. The mesh body is bad every time, but it
    // matters only when the "mesh" group is downloaded.
    const auto serveCatalog = [&](const std::string& served) {
        const Json groups{{"field", {bundle}}, {"mesh", {meshBundle}}};
        Serve("Assets/Production/1/catalog.json",
              Json{{"m_InternalIds", {bundle, meshBundle}}, {"groups", groups}}.dump());
        Serve(bundle, served);
        Serve(meshBundle, "no mesh");
        Await(Assets().FetchRemoteAssetsData());
    };
    // The store names the file it would read for the key, which tells a downloaded copy from the
    // baked picture even when both would load.
    const auto isServedFromCopy = [&] {
        return Get<Engine::AssetStore>().PathOf(Engine::AssetKind::Sprite, key) == copy;
    };

    // The second body starts as a real picture and breaks off halfway, so a look at its first
    // bytes would not be enough to reject it.
    for (const std::string& served : {std::string("<html>"), picture.substr(0, picture.size() / 2)}) {
        serveCatalog(served);
        EXPECT_THROW(Await(Assets().DownloadAssets({"field"})), std::runtime_error);
        EXPECT_FALSE(isServedFromCopy());
        EXPECT_FALSE(std::filesystem::exists(copy));
        // The key still loads, from the baked file.
        EXPECT_NE(Await(Assets().LoadAsset<Engine::Sprite>(key, false)), nullptr);
    }
    EXPECT_THROW(Await(Assets().DownloadAssets({"mesh"})), std::runtime_error);
    EXPECT_NO_THROW(Get<Engine::AssetStore>().LoadMesh(mesh));

    const std::vector<std::pair<const char*, std::function<void()>>> harms{
        {"no picture", [&] { Engine::ReplaceFile(copy, "<html>"); }},
        {"cut short", [&] { Engine::ReplaceFile(copy, picture.substr(0, picture.size() - 20)); }},
        {"a folder", [&] { std::filesystem::create_directory(copy); }},
    };
    for (const auto& [harm, doHarm] : harms) {
        serveCatalog(picture);
        Await(Assets().DownloadAssets({"field"}));
        // The harm is done after a restart, so the new session meets a copy that the earlier one
        // had accepted.
        Restart();
        // Clears the good copy first: create_directory could not make a folder where a file
        // stands.
        std::filesystem::remove_all(copy);
        doHarm();
        serveCatalog(picture);
        // Having a copy on disk is not enough to skip the download; it must also be usable.
        Await(Assets().DownloadAssets({"field"}));
        EXPECT_TRUE(isServedFromCopy()) << harm;
        EXPECT_EQ(Engine::ReadWholeFile(copy), picture) << harm;
        EXPECT_NE(Await(Assets().LoadAsset<Engine::Sprite>(key, false)), nullptr) << harm;
    }
}

} // namespace

} // namespace Corvantis::Tessary
