// Openings as the player sees them: what is reported, and when the leaves cover the swap of loaded assets.
#include "core/analytics/analytics_service.h"
#include "core/assets/asset_hubs_manager.h"
#include "core/ui/overlays/message_payload.h"
#include "core/ui/overlays/spinner_payload.h"
#include "core/ui/overlays/toast_service.h"
#include "core/view_management/view_names.h"
#include "engine/audio/audio_mixer.h"
#include "plinthos/view_manager.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

using testing::ElementsAre;

// Gathers analytics events, opened views and curtain sounds into one list in the order they
// happen, so a test can check how the three interleave and not just that each occurred.
class ViewManagerDecoratorTest : public GameTest {
protected:
    void SetUp() override {
        Do("set GDPR_ACCEPTED 1");
        Do("set LEVEL_KEY 1");
        Do("set LEVEL_SUM_KEY 1");
        Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
        Ready();
        // The listeners are added after Ready, so nothing that fires on the way to a ready game
        // enters the record.
        Get<IAnalyticsService>().EventFired.Add(_watching, [this](const AnalyticsEvent& event) {
            if (event.Name() != "t_view_model_open" && event.Name() != "t_asset_hub_loaded")
                return;
            // An event becomes its name followed by its parameter values, without their keys, as
            // in "t_view_model_open ScreenLayer MainScreen".
            std::string line = event.Name();
            for (const AnalyticsParam& param : event.Params())
                line += ' ' + AnalyticsValueToText(param.Value);
            _record.push_back(line);
        });
        Get<Plinthos::IViewManager>().ViewOpened.Add(
            _watching, [this](auto&, const std::string& view, auto&) { _record.push_back("shown " + view); });
        // The curtain's sounds mark its closing and its opening.
        Get<Engine::AudioMixer>().SetEffectListener([this](const std::string& name) {
            if (name.starts_with("Grass"))
                _record.push_back(name);
        });
    }

    // Taking the record also empties it, so each check sees only what came after the previous one.
    std::vector<std::string> TakeRecord() { return std::exchange(_record, {}); }

private:
    Helmsa::Lifetime _watching;
    std::vector<std::string> _record;
};

TEST_F(ViewManagerDecoratorTest, AnotherHubsViewOpensBehindTheLeaves) {
    Do("start");
    Run(1);
    // Starting the level leaves entries of its own, which are thrown away here.
    TakeRecord();
    Await(Get<Plinthos::IViewManager>().Open(LayerNames::ScreenLayer, ViewNames::MainScreen));
    // The hub has to be loaded and the view shown between the two sounds; otherwise the player
    // would see the swap.
    EXPECT_THAT(TakeRecord(), ElementsAre("t_view_model_open ScreenLayer MainScreen", "GrassClose",
                                          "t_asset_hub_loaded Main MainScreen", "shown MainScreen", "GrassOpen"));
}

TEST_F(ViewManagerDecoratorTest, AFailedSwapLiftsTheLeavesAndFailsTheOpening) {
    // The hub promises a template for which there is no asset, so loading it fails after the
    // leaves have closed.
    Get<IAssetHubsManager>().RegisterHub({.Scope = "Broken", .Assets = {{"Nowhere", AssetType::Template}}});
    EXPECT_THROW(Await(Get<Plinthos::IViewManager>().Open(LayerNames::PopupLayer, "Nowhere")), std::exception);
    // The load is reported even though it failed, and the missing "shown" entry proves that no
    // view opened. GrassOpen must still come, or the leaves would stay over the game.
    EXPECT_THAT(TakeRecord(), ElementsAre("t_view_model_open PopupLayer Nowhere", "GrassClose",
                                          "t_asset_hub_loaded Broken Nowhere", "GrassOpen"));
    // The sound marks only the beginning of the opening; the curtain is inactive once the leaves
    // have had a second to part.
    Run(1);
    EXPECT_FALSE(GetWorld().Root().Find("LeafCurtain")->IsActive());
}

TEST_F(ViewManagerDecoratorTest, OnlyAnOpenOfTheLoadedHubIsReportedAndNoneShowsLeaves) {
    Do("start");
    Run(1);
    TakeRecord();
    Tap("pause");
    Run(1);
    EXPECT_THAT(TakeRecord(), ElementsAre("t_view_model_open PopupLayer PausePopup", "shown PausePopup"));

    auto& viewManager = Get<Plinthos::IViewManager>();
    // Create builds the spinner inside a given node and leaves no entry at all, while OpenExact
    // below is announced as shown but sends no analytics event. Neither closes the leaves.
    viewManager.Create(*viewManager.GetView(LayerNames::PopupLayer), ViewNames::Spinner, GetWorld().Root(),
                       std::make_shared<SpinnerPayload>());
    viewManager.OpenExact(LayerNames::MessageLayer, ViewNames::ToastMessage,
                          std::make_shared<ToastMessagePayload>("OK"));
    Run(1);
    EXPECT_THAT(TakeRecord(), ElementsAre("shown ToastMessage"));

    // A message stands above the popup and leaves it where it is.
    Await(viewManager.Open(LayerNames::MessageLayer, ViewNames::Message,
                           std::make_shared<MessagePayload>("ERROR", "PURCHASE_ERROR_DESC", "OK", MessageType::Error)));
    EXPECT_TRUE(IsShowing(ViewNames::PausePopup));
}

} // namespace
} // namespace Corvantis::Tessary
