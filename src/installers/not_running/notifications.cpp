// A device that refuses every notification.
#include "models/notifications/notifications.h"

#include "helmsa/mutable.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class NoNotifications final : public INotificationsModel, public INotificationsRegister {
public:
    Helmsa::IBindable<bool> Enabled() const override { return _enabled; }
    Helmsa::Promise<> Initialize() override { co_return; }
    // Succeeds only when the wish matches a device that refuses: switching on (true) answers
    // false, switching off (false) answers true. `_enabled` is left alone in both cases, so its
    // observers hear nothing.
    Helmsa::Promise<bool> TrySetEnabled(bool isEnabled) override { co_return !isEnabled; }

private:
    Helmsa::Mutable<bool> _enabled;
};

} // namespace

void InstallNotifications(Plinthos::Installer& installer) {
    installer.FastBind<NoNotifications, INotificationsModel, INotificationsRegister>();
}

} // namespace Corvantis::Tessary
