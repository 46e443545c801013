// What differs from one deployment to another, read from the optional platform.json in the data folder.
#pragma once

#include <string>
#include <string_view>

namespace Engine {
class DataFolder;
}

namespace Corvantis::Tessary {

/// Requests to this address are answered within the process.
constexpr std::string_view LocalHostAddress = "https://local.quenby-glade.example/";

struct PlatformSettings {
    /// Both end in "/" once loaded.
    std::string AssetHost{LocalHostAddress};
    std::string BackendHost{LocalHostAddress};
    /// Trusted in place of the system's certificate authorities.
    std::string CaFile;
    bool HasHaptics = true;

    /// A file that cannot be read is set aside, and the defaults hold.
    static PlatformSettings Load(Engine::DataFolder& folder);

    void Keys(auto& key) {
        key("assetHost", AssetHost);
        key("backendHost", BackendHost);
        key("caFile", CaFile);
        key("hasHaptics", HasHaptics);
    }
};

} // namespace Corvantis::Tessary
