// WinX with no event scheduled.
#include "models/win_x/win_x_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class NoWinX final : public IWinXService {
public:
    void Init() override {}
    void IncreaseWin() override {}
    void Reset() override {}
};

} // namespace

void InstallWinX(Plinthos::Installer& installer) {
    installer.FastBind<NoWinX, IWinXService>();
}

} // namespace Corvantis::Tessary
