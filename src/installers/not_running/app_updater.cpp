// A game that is always up to date.
#include "models/app_updater/app_updater.h"

#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class NoAppUpdater final : public IAppUpdaterService {
public:
    Helmsa::Promise<UpdateResult> CheckUpdates() override { co_return UpdateResult::NotUpdated; }
};

} // namespace

void InstallAppUpdater(Plinthos::Installer& installer) {
    installer.FastBind<NoAppUpdater, IAppUpdaterService>();
}

} // namespace Corvantis::Tessary
