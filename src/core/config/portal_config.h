// Which of the asset host's portal configurations is played.
#pragma once

#include "core/config/config_section.h"

#include <string>

namespace Corvantis::Tessary {

/// A key of the configuration's root; the remote configuration may name another variant.
struct PortalVariantConfig {
    std::string PortalConfigVariant;

    void Keys(auto& key) { key("portalConfig", PortalConfigVariant); }
};
using IPortalConfigModel = ConfigSection<PortalVariantConfig>;

} // namespace Corvantis::Tessary
