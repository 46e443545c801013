// Names Kestrow's components for templates.
#pragma once

namespace Plinthos {
class Installer;
}

namespace Corvantis::Shared::Kestrow {

void InstallKestrow(Plinthos::Installer& installer);

} // namespace Corvantis::Shared::Kestrow
