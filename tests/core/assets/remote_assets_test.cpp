// Single downloads and their copies.
#include "core/assets/remote_assets_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/storage/data_folder.h"
#include "platform/host/host.h"
#include "support/game_test.h"

namespace Corvantis::Tessary {
namespace {

// Tests single downloads by URL and the copies they leave in a named folder of the data folder.
// Serve adds a route to the local host and returns the full URL for it, which a test hands to
// LoadJson or LoadSprite together with the folder's name. Folder looks at the same files from the
// other side, to check a copy, harm it or see that none was written.
class RemoteAssetsTest : public GameTest {
protected:
    std::string Serve(const std::string& path, const std::string& body) {
        Get<Host>().AddRoute("GET", path,
                             [body](const Engine::HttpRequest&) { return Engine::HttpResponse::Answer(200, body); });
        return Remote.AssetHost() + path;
    }

    IRemoteAssetsManager& Remote = Get<IRemoteAssetsManager>();
    Engine::DataFolder& Folder = Get<Engine::DataFolder>();
};

TEST_F(RemoteAssetsTest, ACopyAnswersUntilItsFolderIsCleared) {
    const std::string url = Serve("a/b/c.json", "{}");
    // The query is left out of the copy's name, so the copy made for "?v=1" also answers "?v=2"
    // below once the network is off.
    EXPECT_EQ(Await(Remote.LoadJson(url + "?v=1", "F")).Value, "{}");
    EXPECT_EQ(Folder.Read("F/a/b/c.json"), "{}");
    // No route serves this path. An answer with a bad status is logged as "HTTP Error", and a
    // request with no network and no copy, further down, as plain "Error".
    EXPECT_NE(Await(Remote.LoadJson(url + "x", "F")).Error, "");
    ExpectLog(": HTTP Error: ");

    Do("net off");
    EXPECT_EQ(Await(Remote.LoadJson(url + "?v=2", "F")).Value, "{}");
    Await(Remote.ClearCache("F"));
    EXPECT_NE(Await(Remote.LoadJson(url, "F")).Error, "");
    ExpectLog(": Error: ");
}

TEST_F(RemoteAssetsTest, AnUnreadableCopyOfAPictureIsFetchedAgain) {
    const std::string png = *Get<Engine::AssetStore>().ReadFile("icons/bell.png");
    // Forty bytes are too few to hold the picture, so the copy exists but cannot be decoded.
    Folder.Write("F/bell.png", png.substr(0, 40));
    EXPECT_TRUE(Await(Remote.LoadSprite(Serve("bell.png", png), "F")).Value);
    EXPECT_EQ(Folder.Read("F/bell.png"), png);

    EXPECT_NE(Await(Remote.LoadSprite(Serve("text.png", "no picture"), "F")).Error, "");
    // A body that is no picture must not become a copy, or it would be found again at the next
    // load.
    EXPECT_FALSE(Folder.Exists("F/text.png"));
}

// Most downloads are for events not yet shown, so a picture with a copy reads it when it is wanted and keeps nothing.
TEST_F(RemoteAssetsTest, APictureWithACopyIsReadFromItWhenShown) {
    const std::string png = *Get<Engine::AssetStore>().ReadFile("icons/bell.png");
    const Engine::SpritePtr sprite = Await(Remote.LoadSprite(Serve("bell.png", png), "F")).Value;
    const glm::ivec2 size = sprite->picture->Size();
    // Four bytes for each pixel, the result of a decode that fails. The cast comes first so that
    // the product is not computed in int.
    const Engine::Pixels blank(static_cast<std::size_t>(size.x) * size.y * 4);
    EXPECT_NE(sprite->picture->Decode(), blank);

    // Harming the file after the load shows that Decode reads it again each time: the same sprite
    // now comes out blank.
    Folder.Write("F/bell.png", png.substr(0, 40));
    EXPECT_EQ(sprite->picture->Decode(), blank);
    ExpectLog("A downloaded picture cannot be decoded and stays blank.");
}

// Copies give way to the saves: with no room for one the picture keeps its bytes, and shows all the same.
TEST_F(RemoteAssetsTest, APictureWithoutRoomForACopyKeepsItsBytes) {
    const std::string png = *Get<Engine::AssetStore>().ReadFile("icons/bell.png");
    Do("disk full");
    const Engine::SpritePtr sprite = Await(Remote.LoadSprite(Serve("bell.png", png), "F")).Value;
    const glm::ivec2 size = sprite->picture->Size();
    // With no file to read, a decode that is not blank can only come from bytes the picture holds
    // itself.
    EXPECT_NE(sprite->picture->Decode(), Engine::Pixels(static_cast<std::size_t>(size.x) * size.y * 4));
    EXPECT_FALSE(Folder.Exists("F/bell.png"));
    ExpectLog("Could not write player.db");
}

TEST_F(RemoteAssetsTest, NothingLeavesTheCacheFolder) {
    // The file lies beside F in the data folder, where the first three cases would end up:
    // "a/../../secret" cancels "a" and then steps out of F, and "F/.." is the data folder itself.
    // The last case leaves even that.
    Folder.Write("secret", "mine");
    for (const auto& [path, folder] :
         {std::pair{"../secret", "F"}, {"a/../../secret", "F"}, {"secret", "F/.."}, {"secret", "../F"}}) {
        const auto result = Await(Remote.LoadJson(Remote.AssetHost() + path, folder));
        EXPECT_EQ(result.Value, "") << path;
        EXPECT_NE(result.Error, "") << path;
    }
    // Loads report a bad path in their result, while clearing such a folder throws, as does
    // loading from a text that is no URL.
    EXPECT_ANY_THROW(Await(Remote.ClearCache("F/..")));
    EXPECT_ANY_THROW(Await(Remote.LoadJson("no url")));
}

} // namespace

} // namespace Corvantis::Tessary
