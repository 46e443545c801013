// When the level screen warns that the stash or the time is running out.
#pragma once

#include "core/config/config_section.h"

#include <string>
#include <vector>

namespace Corvantis::Tessary {

enum class WarningType { Space, Time };

struct WarningConfig {
    /// "space" or "time".
    std::string Type;
    bool Enabled = false;
    /// Free slots, or seconds left.
    float Threshold = 0;

    void Keys(auto& key) {
        key("warningType", Type);
        key("enabled", Enabled);
        key("threshold", Threshold);
    }
};

/// One entry for each kind of warning.
struct WarningsConfig {
    std::vector<WarningConfig> Warnings;

    const WarningConfig& GetConfigFor(WarningType type) const {
        return FirstOfType(Warnings, type == WarningType::Space ? "space" : "time");
    }

    void FromJson(const auto& reader) { reader.Read(Warnings); }
};
using IWarningsConfigModel = ConfigSection<WarningsConfig>;

} // namespace Corvantis::Tessary
