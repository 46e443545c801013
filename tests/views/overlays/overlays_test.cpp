// The message, the spinner, the toast and the loading screen.
#include "core/assets/asset_hubs_manager.h"
#include "core/ui/overlays/loading_screen.h"
#include "core/ui/overlays/message_payload.h"
#include "core/ui/overlays/spinner_payload.h"
#include "core/ui/overlays/toast_service.h"
#include "core/view_management/view_names.h"
#include "engine/assets/asset_store.h"
#include "engine/ui/image.h"
#include "helmsa/mutable.h"
#include "plinthos/view_manager.h"
#include "support/kit_test.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

// Opens the message, spinner and loading screen on the message layer and the toast through its
// service, then checks when each goes away and what it says. Payloads carry the callback, trigger
// or observable values through which a test steers an open view.
class OverlaysTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Comes after the base set-up, which provides the service, and is awaited so that the hub
        // is loaded before a test opens its views.
        Await(Get<IAssetHubsManager>().LoadByContainingAsset(ViewNames::LoadingScreen));
    }

    void Open(const char* viewName, Plinthos::Payload payload) {
        Await(Get<Plinthos::IViewManager>().Open(LayerNames::MessageLayer, viewName, std::move(payload)));
    }

    Node& Find(const std::string& path) { return *GetWorld().Root().Find("MessageLayer/" + path); }
};

TEST_F(OverlaysTest, OnlyConfirmingAMessageRunsItsCallback) {
    for (const auto& [button, expectedCalls] : {std::pair{"Message/close", 0}, {"Message/confirm", 1}}) {
        // Fresh for each button. The callback holds it by reference, so the message has to close
        // within the round.
        int calls = 0;
        Open(ViewNames::Message,
             std::make_shared<MessagePayload>("LOADING", "LOADING", "OK", MessageType::Error, [&] { ++calls; }));
        Run(0.5);
        EXPECT_EQ(Find("ribbon").Get<Image>()->GetSprite(), Get<AssetStore>().LoadSprite("ui/ribbon_berry"));
        EXPECT_EQ(TextOf("Message/confirm"), "OK");
        Tap(button);
        Run(0.5);
        EXPECT_EQ(calls, expectedCalls);
        EXPECT_FALSE(IsShowing(ViewNames::Message));
    }
}

TEST_F(OverlaysTest, ASpinnerStaysUntilItsTriggerFires) {
    const auto payload = std::make_shared<SpinnerPayload>();
    // A trigger fired before the spinner opens is not remembered. Firing twice afterwards shows
    // that the second has nothing left to close.
    payload->CloseTrigger.Trigger();
    Open(ViewNames::Spinner, payload);
    Run(1);
    EXPECT_TRUE(IsShowing(ViewNames::Spinner));
    payload->CloseTrigger.Trigger();
    payload->CloseTrigger.Trigger();
    EXPECT_FALSE(IsShowing(ViewNames::Spinner));
}

TEST_F(OverlaysTest, ASecondToastReplacesTheFirstAndLivesItsOwnThreeSeconds) {
    Get<IToastService>().ShowToast("LOADING");
    Run(2);
    Get<IToastService>().ShowToast("TOGGLE_ON");
    // The first toast would have ended at 3 and this is 3.5, so the text is the second's. That one
    // has lived 1.5, then 2.9, then 3.1.
    Run(1.5);
    EXPECT_EQ(TextOf("ToastMessage/text"), "On");
    EXPECT_EQ(Find("line").Get<CanvasGroup>()->Alpha(), 1);
    Run(1.4);
    EXPECT_TRUE(IsShowing(ViewNames::ToastMessage));
    Run(0.2);
    EXPECT_FALSE(IsShowing(ViewNames::ToastMessage));
}

TEST_F(OverlaysTest, TheLoadingScreenCountsDownloadsOnlyOnceTheyBegin) {
    Helmsa::Mutable<float> progress;
    // A count of -1 stands for downloads that have not begun and keeps the line hidden.
    Helmsa::Mutable<int> done{-1};
    Helmsa::Mutable<int> total;
    Open(ViewNames::LoadingScreen, std::make_shared<LoadingScreenPayload>(progress, done, total));
    EXPECT_FALSE(IsVisible("LoadingScreen/download"));
    done.SetValue(3);
    total.SetValue(10);
    EXPECT_EQ(TextOf("LoadingScreen/download"), "Downloading 3 of 10");
}

} // namespace

} // namespace Corvantis::Tessary
