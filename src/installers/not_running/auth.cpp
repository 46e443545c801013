// A game in which nobody signs in.
#include "models/auth/auth.h"

#include "helmsa/mutable.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// One object is both model and service. `Authorize` finishes without touching `_userId`, which was
// made without a value, so whoever awaits sign-in must still expect no user id.
class NoAuth final : public IAuthModel, public IAuthService {
public:
    Helmsa::IBindable<std::optional<std::string>> UserId() const override { return _userId; }
    Helmsa::Promise<> Authorize() override { co_return; }

private:
    Helmsa::Mutable<std::optional<std::string>> _userId;
};

} // namespace

void InstallAuth(Plinthos::Installer& installer) {
    installer.FastBind<NoAuth, IAuthModel, IAuthService>();
}

} // namespace Corvantis::Tessary
