// Binds what a phone and its vendors would supply.
#include "engine/storage/data_folder.h"
#include "platform/ads/ad_mediation.h"
#include "platform/backend/auth_client.h"
#include "platform/billing/billing.h"
#include "platform/device.h"
#include "platform/haptics.h"
#include "platform/host/backend.h"
#include "platform/host/host.h"
#include "platform/notifications/notification_centre.h"
#include "platform/notifications/push_messaging.h"
#include "platform/platform_settings.h"
#include "platform/remote_config_client.h"
#include "platform/web_requests.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Loads the settings while the base is being constructed, so whoever is given `PlatformSettings`
// gets them already read from the data folder.
struct StoredPlatformSettings : PlatformSettings {
    explicit StoredPlatformSettings(Engine::DataFolder& folder) : PlatformSettings(Load(folder)) {}
};

// Adapts `Backend` to the container: it takes the whole data folder, which is bound as a service,
// and hands on only its path.
struct LocalBackend : Backend {
    LocalBackend(Host& host, Engine::DataFolder& folder, PlatformSettings& settings, Engine::AssetStore& assets,
                 Engine::Clock& clock)
        : Backend(host, folder.Path(), settings, assets, clock) {}
};

} // namespace

void InstallPlatform(Plinthos::Installer& installer) {
    // Bound under the base type, so other services ask for `PlatformSettings` and need not know
    // where it was stored.
    installer.FastBind<StoredPlatformSettings, PlatformSettings>();
    installer.FastBind<Device>().ForViews<Device>();
    installer.FastBind<Haptics>();
    installer.FastBind<NotificationCentre>();
    installer.FastBind<PushMessaging>();
    installer.FastBind<AdMediation>();
    installer.FastBind<Billing>();
    installer.FastBind<Host>();
    // Eager, so the backend is there from the container's start even if nobody asks for it. The
    // data folder and asset store it needs were bound by `Game::StartEngine` before the features
    // are installed.
    installer.FastBind<LocalBackend, Backend>().Eager();
    installer.FastBind<WebRequests>();
    installer.FastBind<AuthClient>();
    installer.FastBind<RemoteConfigClient>();
}

} // namespace Corvantis::Tessary
