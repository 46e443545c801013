// The one place that knows every feature.
#pragma once

namespace Plinthos {
class Installer;
}

namespace Corvantis::Tessary {

void InstallGame(Plinthos::Installer& installer);

} // namespace Corvantis::Tessary
