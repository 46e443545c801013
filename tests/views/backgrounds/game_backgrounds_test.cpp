/*
 * Checks how a chosen background is saved, painted and restored, and what happens when its config
 * or sprites are faulty. The tests start a level, open the popup directly through the view
 * manager, save by a tap, and then compare the stored id, the sprites in the scene and the
 * analytics. Config patches come before the level starts, after a restart where a game is already
 * running.
 */
#include "core/view_management/view_names.h"
#include "engine/assets/asset_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "models/backgrounds/game_backgrounds.h"
#include "plinthos/view_manager.h"
#include "support/level_test.h"
#include "views/backgrounds/game_backgrounds_payload.h"

namespace Corvantis::Tessary {
namespace {

class GameBackgroundsTest : public LevelTest {
protected:
    void PlayAnyLevel() { Play({{"apple", 3}}); }

    /// Changes one field of the second background.
    void PatchLagoon(const std::string& field, const Json& value) {
        // The patch carries the complete list with one element altered, so the other backgrounds
        // stay in it.
        Json config = Json::parse(Get<Engine::AssetStore>().LoadText("GameBackgroundsConfig"));
        config["GameBackgrounds"][1][field] = value;
        Do("patch GameBackgroundsConfig " + config.dump());
    }

    // An empty id stands for opening by "more". The returned pointer keeps the view model alive,
    // so a test can still ask whether it was destroyed after the popup has closed.
    std::shared_ptr<Plinthos::ViewModel> OpenPopup(const std::string& itemId) {
        auto& views = Get<Plinthos::IViewManager>();
        const auto popup = views.Create(*views.GetView(LayerNames::ScreenLayer), ViewNames::GameBackgroundsPopup,
                                        views.GetLayer(LayerNames::PopupLayer).Container(),
                                        std::make_shared<GameBackgroundsPayload>(itemId, "PausePopup"));
        Run(1);
        return popup;
    }

    void Save() {
        Tap("GameBackgroundsPopup/save");
        Run(1);
    }

    // Compares sprite pointers, which works as long as the store hands out the same sprite for the
    // same key.
    bool IsDrawn(const std::string& spriteKey) {
        const Engine::SpritePtr sprite = Get<Engine::AssetStore>().LoadSprite(spriteKey);
        return std::ranges::any_of(GetWorld().Root().GetAllInChildren<Engine::Image>(),
                                   [&](const Engine::Image* image) { return image->GetSprite() == sprite; });
    }

    Json Stored() { return Do("get SelectedBackground")["value"]; }
    IGameBackgroundService& Service() { return Get<IGameBackgroundService>(); }
};

TEST_F(GameBackgroundsTest, ASavedChoiceRepaintsTheLevelAndSurvivesARestart) {
    PlayAnyLevel();
    // The test has chosen nothing yet, so this is the default.
    EXPECT_EQ(Stored(), "glade");

    const auto popup = OpenPopup("lagoon");
    Save();
    EXPECT_TRUE(popup->IsDestroyed());
    EXPECT_TRUE(IsDrawn("backgrounds/lagoon/field"));
    EXPECT_TRUE(IsDrawn("hud/shelf_sky"));
    EXPECT_EQ(LastParam("settings_background_choose", "background_id_before"), "backgrounds/glade/field");
    EXPECT_EQ(LastParam("settings_background_choose", "background_id_after"), "backgrounds/lagoon/field");
    EXPECT_EQ(LastParam("settings_background_close", "background_change"), "True");

    // The background that was left has let go of its field and icon, while the fifth item has its
    // icon but no preview: an item's sprites come and go separately.
    const auto items = Service().GameBackgroundItems();
    EXPECT_FALSE(items[0]->FieldBackground.Value() || items[0]->Icon.Value());
    EXPECT_TRUE(items[4]->Icon.Value() && !items[4]->Preview.Value());

    Restart();
    PlayAnyLevel();
    EXPECT_TRUE(IsDrawn("backgrounds/lagoon/goals"));
}

TEST_F(GameBackgroundsTest, MoreStartsOnTheFirstAndSwipesWrapRound) {
    Do(R"(set SelectedBackground "autumn")");
    PlayAnyLevel();
    OpenPopup("");
    EXPECT_EQ(LastParam("settings_background_open", "open_type"), "more");

    // The finger moves right, which steps backwards: from the first background that wraps to the
    // last, "blossom". Starting from the stored "autumn" would not show the wrap. The neighbour
    // after "blossom" is then "glade" again.
    Do("drag 400 800 700 800 0.2");
    Save();
    EXPECT_EQ(Stored(), "blossom");
    EXPECT_EQ(Service().GetCurrentAndNeighbourItems(1).back()->Id, "glade");
}

TEST_F(GameBackgroundsTest, AMissingSpriteClosesThePopupAndKeepsTheSelection) {
    ExpectLog("nowhere");
    for (const std::string field : {"PreviewId", "TimerBackgroundId"}) {
        Restart();
        PatchLagoon(field, "nowhere");
        PlayAnyLevel();
        const auto popup = OpenPopup("lagoon");
        // A missing preview closes the popup as it opens, so there is nothing to save. A missing
        // timer background comes to light only when the choice is saved.
        if (field != "PreviewId")
            Save();
        EXPECT_TRUE(popup->IsDestroyed()) << field;
        EXPECT_EQ(Stored(), "glade") << field;
    }
}

// `PlayAnyLevel` throws when the level does not start, so each call here is itself a check.
TEST_F(GameBackgroundsTest, OddDownloadsDoNotStopTheLevel) {
    Do(R"(set SelectedBackground "lagoon")");
    // This constructor takes a count and a value, and so makes an array of nine equal keys, not a
    // pair.
    PatchLagoon("ShelvesId", Json(9, "hud/shelf_plum"));
    PlayAnyLevel();
    EXPECT_TRUE(IsDrawn("hud/shelf_plum"));

    Restart();
    // The stored "lagoon" now matches no id, and the selection falls back to the default.
    PatchLagoon("Id", "renamed");
    PlayAnyLevel();
    EXPECT_EQ(Stored(), "glade");

    Restart();
    ExpectLog("Backgrounds assets loading failed");
    Do(R"(patch GameBackgroundsConfig {"GameBackgrounds": []})");
    PlayAnyLevel();
    EXPECT_EQ(Service().SelectedBackgroundItem().Value(), nullptr);
}

} // namespace
} // namespace Corvantis::Tessary
