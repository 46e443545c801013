// Where the portal's configuration comes from: the asset host, else the last good answer, else the game itself.
#pragma once

#include "helmsa/promise.h"
#include "models/portal/portal_records.h"

namespace Corvantis::Tessary {

class IPortalConfigSource {
public:
    virtual ~IPortalConfigSource() = default;

    /// Has no arches when none of the three can be read. An answer that comes too late is kept for the next start.
    virtual Helmsa::Promise<PortalConfig> Load() = 0;
};

} // namespace Corvantis::Tessary
