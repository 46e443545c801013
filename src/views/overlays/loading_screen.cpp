// What the player looks at while the game starts.
#include "core/ui/overlays/loading_screen.h"

#include "core/localization/format.h"
#include "core/view_management/view_names.h"
#include "engine/scene/templates.h"
#include "engine/ui/label.h"
#include "kestrow/progress_bar.h"
#include "platform/device.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;
using Shared::Kestrow::ProgressBar;

// Covers the start of the game with two screens. The first is a bare template, put under the
// world's root on initialization and destroyed by Hide. The second is a view that follows the
// progress values in its payload and shows the download panel when there is a download to report.
class PreloadingScreen final : public IPreloadingScreenComponent, public Plinthos::IInitializable {
public:
    explicit PreloadingScreen(World& world) : _world(world) {}

    void Initialize() override { _screen = _world.Get<Templates>().Instantiate("PreloadingScreen", _world.Root()); }

    void Hide() override {
        // Without a screen, as before Initialize, there is nothing to destroy and the call does
        // nothing.
        if (_screen)
            _screen->Destroy();
    }

private:
    World& _world;
    Handle<Node> _screen;
};

class LoadingScreenViewModel final : public Plinthos::ViewModel {
public:
    LoadingScreenViewModel(std::shared_ptr<LoadingScreenPayload> payload, Device& device)
        : Loading(*payload),
          DownloadKey(device.PlatformName() == "ios" ? "ASSETS_DOWNLOAD_IOS" : "ASSETS_DOWNLOAD_ANDROID") {}

    const LoadingScreenPayload Loading;
    const std::string DownloadKey;
};

class LoadingScreenView final : public Plinthos::ViewBehaviour<LoadingScreenViewModel> {
    void OnViewModelSet() override {
        const LoadingScreenPayload& loading = Model().Loading;
        SmartBind(loading.Progress, [this](float progress) { _progress->SetValue(progress); });
        // Both values lead to the same method, which reads the two afresh, so the text is right
        // whichever of them changes first.
        SmartBind(loading.DownloadProgress, &LoadingScreenView::ShowDownload);
        SmartBind(loading.DownloadMaxProgress, &LoadingScreenView::ShowDownload);
    }

    void ShowDownload() {
        const int done = Model().Loading.DownloadProgress.Value();
        _downloadingText->SetKey(Model().DownloadKey, ToTexts(done, Model().Loading.DownloadMaxProgress.Value()));
        // A negative count means no download: -1 hides the panel, while 0 already shows it.
        _downloadingAssetPanel->SetActive(done >= 0);
    }

    Ref<ProgressBar> _progress{this, "progress"};
    Ref<Node> _downloadingAssetPanel{this, "download"};
    Ref<Label> _downloadingText{this, "download"};
};

} // namespace

void InstallLoadingScreen(Plinthos::Installer& installer) {
    installer.FastBind<PreloadingScreen, IPreloadingScreenComponent>();
    // The view model's constructor takes the Device, so that layer has to be given access to it.
    installer.ProvideAccessForViewModelLayer<Device>();
    installer.InstallView<LoadingScreenView>(ViewNames::LoadingScreen);
}

} // namespace Corvantis::Tessary
