// The store, as a window and as a page of the main screen, and the message that ends a purchase.
#include "core/view_management/view_names.h"
#include "engine/ui/controls/scroll_view.h"
#include "plinthos/installer.h"
#include "views/store/store_window_view.h"

namespace Corvantis::Tessary {
namespace {

// The store's cards slide in one after another when the view model arrives and again whenever the
// view is enabled, which also takes the scroll back to its start. The main screen's page uses the
// same view with a view model that makes its own payload. The purchase message only closes, from
// either of its two buttons. The install function at the end ties these views, their components
// and the shared services together.
class StoreWindowView : public StoreWindowBaseView<StoreWindowViewModel> {
    void OnViewModelSet() override {
        StoreWindowBaseView::OnViewModelSet();
        AnimateBundles();
    }

    void OnEnabled() override {
        _scroll->StopMovement();
        _scroll->Content().SetAnchoredPosition({0, 0});
        AnimateBundles();
    }

    void AnimateBundles() {
        // A view model may arrive while the view is still off. Nothing moves then, and `OnEnabled`
        // starts the slide later.
        if (!IsActiveAndEnabled())
            return;
        for (int index = 0; StoreItemView * card : Cards())
            card->SlideIn(index++);
    }

    Engine::Ref<Engine::ScrollView> _scroll{this, "scroll"};
};

class MainScreenStoreWindowViewModel final : public StoreWindowViewModel {
public:
    // The payload is fixed here, and its paywall and screen name go into every event that the base
    // view model reports.
    explicit MainScreenStoreWindowViewModel(StoreWindowServices& services)
        : StoreWindowViewModel(std::make_shared<StoreWindowPayload>(Paywalls::Base, "MainScreen"), services) {}
};

// Adds nothing, but a type of its own lets the installer pair the same view with the other view
// model.
class MainScreenStoreView final : public StoreWindowView {};

class SuccessfulPurchaseView final : public Plinthos::ViewBehaviour<Plinthos::ViewModel> {
    void OnViewModelSet() override {
        SmartBind(_continue->Clicked, &Plinthos::ViewModel::Close);
        SmartBind(_close->Clicked, &Plinthos::ViewModel::Close);
    }

    Engine::Ref<Engine::Button> _continue{this, "continue"};
    Engine::Ref<Engine::Button> _close{this, "close"};
};

} // namespace

void InstallStoreWindow(Plinthos::Installer& installer) {
    installer.FastBind<StoreWindowServices>();
    installer.InstallComponent<StoreRewardItem>();
    installer.InstallComponent<StoreItemView>();
    installer.InstallComponent<StoreShelf>();
    installer.InstallView<StoreWindowView>(ViewNames::Store);
    installer.InstallView<MainScreenStoreView, MainScreenStoreWindowViewModel>();
    installer.InstallView<SuccessfulPurchaseView>(ViewNames::SuccessfulPurchase);
}

} // namespace Corvantis::Tessary
