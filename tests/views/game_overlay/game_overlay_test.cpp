/*
 * Plays short levels and compares what the overlay shows and sounds with the state of the field
 * behind it. The tests change that state through Field() or by taking toys, let time pass with
 * Run, then read labels, screen rectangles and sounds. Patches, stored values and providers of
 * special items go in before the level starts, so that it begins with them. Several checks stand
 * just before and just after a moment, so the lengths of the Run calls are part of what is
 * checked.
 */
#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "core/view_management/view_names.h"
#include "engine/camera/camera.h"
#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"
#include "models/game/game_model.h"
#include "models/game/level_views.h"
#include "models/items/special_items.h"
#include "models/items/special_items_loader.h"
#include "plinthos/view_manager.h"
#include "support/level_test.h"
#include "views/game_overlay/game_overlay_view_model.h"
#include "views/game_overlay/stash_view.h"

namespace Corvantis::Tessary {
namespace {

class GameOverlayTest : public LevelTest {
protected:
    void PlayAnyLevel() { Play({{"apple", 3}, {"duck", 3}}); }

    // Goes through the view on the screen layer, which must be the game overlay. An index beyond
    // the last slot throws.
    Engine::Node& Slot(size_t index) {
        const auto overlay = Get<Plinthos::IViewManager>().GetView(LayerNames::ScreenLayer);
        return Plinthos::ViewModel::Cast<GameOverlayViewModel>(overlay)->GetStashObjects().at(index)->Transform();
    }

    /// Of every visible label whose path holds `part`.
    std::vector<std::string> TextsAt(std::string_view part) {
        std::vector<std::string> texts;
        // The reply is kept in the loop's own variable, because the nodes are read by reference
        // and must live as long as the loop.
        for (const Json ui = Do("ui"); const Json& node : ui["nodes"])
            if (node["path"].get<std::string>().find(part) != std::string::npos)
                texts.push_back(node["text"]);
        return texts;
    }

    // A member and not a local, so that it outlives the body of the test that registers it.
    SpecialItemsProvider _eventItems;
};

using Texts = std::vector<std::string>;

TEST_F(GameOverlayTest, TheClockCutsFractionsAndCountsAddedTimeUp) {
    PlayAnyLevel();
    // Frozen, so that no time runs off between setting a value and reading it.
    Field().SetTimeFrozen(true);
    // Fractions are cut and not rounded: 59.97 reads 0:59 and 58.98 reads 0:58. Only a value
    // within a hair of the next second, such as 58.9997, reads as that second.
    for (const auto& [seconds, text] : {std::pair{65.f, "1:05"},
                                        {60.f, "1:00"},
                                        {59.97f, "0:59"},
                                        {58.9997f, "0:59"},
                                        {58.98f, "0:58"},
                                        {12.f, "0:12"}}) {
        Field().SetLeftTime(seconds);
        EXPECT_EQ(TextOf("clock/time"), text);
    }

    // The clock stood at 12, so 15 seconds are added. The text climbs to them: 0:19 after 0.38
    // seconds and 0:27 after 0.78.
    Field().SetLeftTime(27);
    Run(0.38);
    EXPECT_EQ(TextOf("clock/time"), "0:19");
    Run(0.4);
    EXPECT_EQ(TextOf("clock/time"), "0:27");

    // The count must also catch up with a clock that is running.
    Field().SetTimeFrozen(false);
    // Six seconds run off 131.5 while the text climbs. That leaves 125.5, which reads 2:05.
    Field().SetLeftTime(131.5f);
    Run(6);
    EXPECT_EQ(TextOf("clock/time"), "2:05");
}

// Once the level's time is gone the clock reads nothing left, and the caption shows whatever the level text says.
TEST_F(GameOverlayTest, TheClockAndTheCaptionFollowTheLevelBehindItsResult) {
    PlayAnyLevel();
    EXPECT_EQ(TextOf("GameOverlay/caption/label"), "Level 1");
    Field().SetTimeFrozen(true);
    Field().SetLeftTime(47.5f);
    Do("play win");
    Until(ViewNames::WinPopup);
    Run(1);
    // After the win the field holds no time at all, rather than zero. The overlay turns the
    // missing value into 0.
    ASSERT_FALSE(Field().LeftTimeInSec().Value().has_value());
    const auto overlay = Get<Plinthos::IViewManager>().GetView(LayerNames::ScreenLayer);
    EXPECT_EQ(Plinthos::ViewModel::Cast<GameOverlayViewModel>(overlay)->LeftTime().Value(), 0);
    EXPECT_EQ(TextOf("clock/time"), "0:00");
    // The level's text is empty by now, but the caption's node stays visible.
    EXPECT_EQ(TextOf("GameOverlay/caption/label"), "");
    EXPECT_TRUE(IsVisible("GameOverlay/caption"));
}

TEST_F(GameOverlayTest, TheLastSecondsSoundOnceUntilTimeIsRestored) {
    PlayAnyLevel();
    // The sound comes on falling below 4, not at 4 itself. At 2 it has already been given, and the
    // return to 4 makes it due again for 3. The expected counts are of new sounds at each step,
    // not a running total.
    for (const auto& [seconds, sounds] : {std::pair{10.f, 0}, {4.f, 0}, {3.99f, 1}, {2.f, 0}, {4.f, 0}, {3.f, 1}}) {
        Field().SetLeftTime(seconds);
        EXPECT_EQ(CountSound("TimeWarning"), sounds) << seconds;
    }
}

TEST_F(GameOverlayTest, AGoalCountsDownLeavesAndComesBackOnUndo) {
    Play({{"apple", 2}, {"duck", 3}}, {{"apple", 3}});
    EXPECT_EQ(TextsAt("card/count"), (Texts{"2", "3"}));
    Take({"apple"});
    EXPECT_EQ(TextsAt("card/count"), (Texts{"1", "3"}));
    Take({"apple"});
    // The second apple meets the goal. The card shows its check first and is gone two seconds
    // later.
    EXPECT_TRUE(IsVisible("card/check"));
    Run(2);
    EXPECT_EQ(TextsAt("card/count"), Texts{"3"});

    // Takes the second apple back out of the stash. One apple is wanted again, and the card
    // returns to its old place before the duck's.
    Field().RemoveItemFromStash(1);
    Run(2);
    EXPECT_EQ(TextsAt("card/count"), (Texts{"1", "3"}));
}

TEST_F(GameOverlayTest, WarnsWhenTheStashIsNearlyFull) {
    // With seven slots, four toys leave 3 free, still above 2.9, and the fifth leaves 2.
    Do(R"(patch Config/GlobalConfig {"warnings": [{"warningType": "space", "enabled": true, "threshold": 2.9}]})");
    // Five kinds, of which one each is taken, so that no three alike merge and free their slots.
    Play({{"apple", 3}, {"duck", 3}, {"donut", 3}, {"car", 3}, {"ball", 3}});
    Take({"apple", "duck", "donut", "car"});
    Run(0.3);
    EXPECT_FALSE(IsVisible("lowSpace"));
    Take({"ball"});
    Run(0.3);
    EXPECT_TRUE(IsVisible("lowSpace"));
}

TEST_F(GameOverlayTest, PausesOnlyWhileTheLevelIsBeingPlayed) {
    SetLevel({{"apple", 3}});
    Boot();
    Until(ViewNames::GameOverlay);
    // The overlay is up but play has not begun. Neither the button nor leaving the game may pause
    // it yet.
    Tap("GameOverlay/pause");
    ASSERT_FALSE(Field().IsPlaying().Value());
    Away(1);
    ASSERT_TRUE(RunUntil([&] { return Field().IsPlaying().Value(); }));
    EXPECT_FALSE(IsShowing(ViewNames::PausePopup));

    Away(1);
    Until(ViewNames::PausePopup);
    const float timeLeft = TimeLeft();
    // Leaving again while paused must not open a second popup, and the clock must stand still.
    Away(1);
    Run(2);
    EXPECT_EQ(TimeLeft(), timeLeft);
    EXPECT_EQ(EventsNamed("g_popup_show").size(), 1u);
    EXPECT_EQ(LastParam("g_popup_show", "placement"), "GameOverlay");
    EXPECT_EQ(LastParam("g_popup_show", "open_type"), "auto");
}

TEST_F(GameOverlayTest, TheStashLiesAtOneDepthAndBelowTheFieldOnEveryScreen) {
    // Taken from the first screen only; the other screens must match it.
    std::optional<float> height;
    for (const Engine::Vec2 screen : {Engine::Vec2(1080, 2160), {1080, 2520}, {1536, 2048}}) {
        Options.ScreenSize = screen;
        Restart();
        PlayAnyLevel();
        height = height.value_or(Slot(0).WorldPosition().y);
        // The first and the seventh slot are compared, so a tilted row would fail.
        EXPECT_NEAR(Slot(6).WorldPosition().y, *height, 0.01) << screen.y;
        const float top = Engine::ScreenRect(Slot(0)).Max.y;
        EXPECT_LT(top, screen.y * 0.24f) << screen.y;

        Get<IGameMutableModel>().SetBannerAvailable(true);
        Run(0.1);
        // The banner lifts the stash by 0.06 of the screen's height, which is 129.6 pixels on a
        // screen 2160 high.
        EXPECT_NEAR(Engine::ScreenRect(Slot(0)).Max.y, top + screen.y * 0.06f, 0.5) << screen.y;
        EXPECT_NEAR(Slot(6).WorldPosition().y, *height, 0.01) << screen.y;
    }
}

// The frost of a frozen clock frames what the banner leaves of the screen, be it frozen before or after it comes.
TEST_F(GameOverlayTest, TheFrostFramesTheScreenAboveTheBanner) {
    PlayAnyLevel();
    Engine::Node& frost = *Get<Plinthos::IViewManager>().GetLayer(LayerNames::ScreenLayer).Container().Find("frost");
    frost.SetActive(true);
    Run(0.1);
    const float height = Engine::ScreenRect(frost).Size().y;
    const float banner = GetWorld().ScreenSize().y * 0.06f;
    Get<IGameMutableModel>().SetBannerAvailable(true);
    Run(0.1);
    EXPECT_NEAR(Engine::ScreenRect(frost).Min.y, banner, 0.5);
    EXPECT_NEAR(Engine::ScreenRect(frost).Size().y, height - banner, 0.5);
    // The banner leaves while the frost is switched off, so the frost must take its full height
    // again when it comes back.
    frost.SetActive(false);
    Get<IGameMutableModel>().SetBannerAvailable(false);
    Run(0.1);
    frost.SetActive(true);
    Run(0.1);
    EXPECT_NEAR(Engine::ScreenRect(frost).Size().y, height, 0.5);
}

TEST_F(GameOverlayTest, ThePreviewSumsHammersAndHoldsTheClockUntilItLeaves) {
    PlayAnyLevel();
    const std::vector<ItemCount> items{{"ColoredHammer_Red", 3}, {"ColoredHammer_Blue", 6}, {"SpecialItemWeekly", 5}};
    // The icons are put into the cache before the view that shows them is opened.
    for (const ItemCount& item : items)
        Get<IAssetsModel>().CacheAsset<Engine::Sprite>(AssetPaths::SpecialItemIcon(item.Id));
    Get<Plinthos::IViewManager>().Open(LayerNames::PopupLayer, ViewNames::ItemsPreviewView,
                                       std::make_shared<ItemsPreviewPayload>(items));
    const float timeLeft = TimeLeft();

    // The sound falls between 0.65 and 0.75 seconds after the opening.
    Run(0.65);
    EXPECT_EQ(CountSound("TaskAppear"), 0);
    Run(0.1);
    EXPECT_EQ(CountSound("TaskAppear"), 1);
    Run(1);
    // Red and Blue hammers share one entry, 3 + 6 = 9, while the weekly items keep their own.
    EXPECT_EQ(TextsAt("items/item"), (Texts{"x9", "x5"}));
    EXPECT_EQ(TimeLeft(), timeLeft);

    Run(2);
    EXPECT_FALSE(IsShowing(ViewNames::ItemsPreviewView));
    EXPECT_LT(TimeLeft(), timeLeft);
}

TEST_F(GameOverlayTest, CollectedSpecialItemsGetOneCounterForEachKind) {
    const std::string gem = "Gem_SpecialItem";
    const std::string coin = "Coin_SpecialItem";
    SetLevel({{"apple", 3}});
    _eventItems.SpecialItemsToLoad = {gem, coin};
    // Registered before the boot, so that both kinds are known when the level starts.
    Get<ISpecialItemsLoader>().RegisterSpecialItemsProvider(_eventItems);
    BootIntoPlay();

    for (const std::string& id : {gem, coin, gem}) {
        Get<ISpecialItemsService>().CreateSpecialItem(id, true, {}, {});
        Run(2);
        Take({id});
        Run(2);
    }
    // Two gems and one coin: the second gem raises the first row instead of adding a third.
    EXPECT_EQ(TextsAt("rows/row"), (Texts{"2", "1"}));
}

// The counters stand clear of the heap, even where it lies thickest against the top of the field, and of the clock
// and the pause beside them.
TEST_F(GameOverlayTest, CollectedSpecialItemsCountersCoverNoToyAndNoControl) {
    // Six steps each way give 7 by 7 points on a counter, its edges included.
    constexpr float Grid = 6;
    const std::string gem = "Gem_SpecialItem";
    const std::string coin = "Coin_SpecialItem";
    for (const Engine::Vec2 screen : {Engine::Vec2(1080, 2160), {1536, 2048}}) {
        Options.ScreenSize = screen;
        Restart();
        // 135 more toys heap the field up, to bring them as close to the counters as they get.
        SetLevel({{"apple", 3}}, {{"duck", 45}, {"ball", 45}, {"car", 45}});
        _eventItems.SpecialItemsToLoad = {gem, coin};
        // Each screen starts the game anew, so the provider is registered again.
        Get<ISpecialItemsLoader>().RegisterSpecialItemsProvider(_eventItems);
        BootIntoPlay();
        for (const std::string& id : {gem, coin}) {
            Get<ISpecialItemsService>().CreateSpecialItem(id, true, {}, glm::vec3(0, 20, 0));
            Run(2);
            Take({id});
        }
        Run(3);

        const Engine::Camera& camera = *Engine::Camera::Main(GetWorld());
        Engine::Physics& physics = GetWorld().Get<Engine::Physics>();
        Engine::Node& container = Get<Plinthos::IViewManager>().GetLayer(LayerNames::ScreenLayer).Container();
        Engine::Node& rows = *container.Find("rows");
        std::vector<Engine::Rect> controls;
        for (const char* control : {"clock", "pause", "caption"})
            controls.push_back(Engine::ScreenRect(*container.Find(control)));
        int counters = 0;
        for (const auto& row : rows.Children()) {
            // Rows not in use are inactive and must not be measured.
            if (!row->IsActive())
                continue;
            ++counters;
            const Engine::Rect counter = Engine::ScreenRect(*row);
            for (float x = 0; x <= Grid; ++x) {
                for (float y = 0; y <= Grid; ++y) {
                    const Engine::Vec2 point = counter.PointAt({x / Grid, y / Grid});
                    // A ray from the camera through the point must hit nothing, so no toy lies
                    // behind the counter at any depth.
                    EXPECT_FALSE(physics.Raycast(camera.ScreenPointToRay(point)).has_value())
                        << screen.x << "x" << screen.y << ": a toy under the counter at " << point.x << ", " << point.y;
                    for (const Engine::Rect& control : controls)
                        EXPECT_FALSE(control.Contains(point)) << screen.x << "x" << screen.y;
                }
            }
        }
        // Without this the checks above would pass if no counter were shown.
        EXPECT_EQ(counters, 2) << screen.x << "x" << screen.y;
    }
}

TEST_F(GameOverlayTest, TheDiscoBallDropsOnlyOnceItsBarHasFilled) {
    // With MergePercent at 1 a single merge of three apples fills the bar.
    Do(R"(patch Config/DiscoBallConfigDefault {"UnlockLevel": 0, "MergePercent": 1, "LosePercent": 0})");
    Do("net off");
    Do("set DiscoBallActivate 1");
    Do("set DiscoBallMergeIncrease 1");
    PlayAnyLevel();
    Take({"apple", "apple", "apple"});
    // At 0.4 seconds the merge has been made but no ball is out yet; by 0.9 there is exactly one,
    // and the button is recharging.
    Run(0.4);
    EXPECT_EQ(CountItems("DiscoBall"), 0);
    Run(0.5);
    EXPECT_EQ(CountItems("DiscoBall"), 1);
    EXPECT_EQ(TextOf("cooldown/label"), "Recharging");
}

} // namespace
} // namespace Corvantis::Tessary
