// What differs from one deployment to another, read from the optional platform.json in the data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class DataFolder;
}

namespace Corvantis::Tessary {

/// Requests to this address are answered within the process.
constexpr std::string_view LocalHostAddress = "https://local.quenby-glade.example/";

struct AdUnitIds {
    std::string Interstitial;
    std::string Rewarded;
    std::string Banner;

    void Keys(auto& key) {
        key("interstitial", Interstitial);
        key("rewarded", Rewarded);
        key("banner", Banner);
    }
};

/// Where an installation came from. A member may be missing, which is not the same as empty.
struct InstallAttribution {
    std::optional<std::string> Adid;
    std::optional<std::string> Network;
    std::optional<std::string> Campaign;
    std::optional<std::string> Adgroup;
    std::optional<std::string> Creative;

    void Keys(auto& key) {
        key("adid", Adid);
        key("network", Network);
        key("campaign", Campaign);
        key("adgroup", Adgroup);
        key("creative", Creative);
    }
};

struct PlatformSettings {
    /// Both end in "/" once loaded.
    std::string AssetHost{LocalHostAddress};
    std::string BackendHost{LocalHostAddress};
    /// Sent with every request to the backend, and the key with which request bodies are signed. The defaults are
    /// those of the local host, and no secret.
    std::string ApiKey = "5e1f0c7ab2d94c3e86a1";
    std::string SigningKey = "9b4e27d0c1";
    /// Trusted in place of the system's certificate authorities.
    std::string CaFile;
    bool HasHaptics = true;
    int ApiLevel = 33;

    std::string SecondAttributionDevKey = "QvRkTnWmbXcLhYpDsGzFaJ";
    std::string AttributionAppToken = "q7g2lade4k9x";
    /// What the local attribution service says of this installation.
    InstallAttribution Attribution{.Network = "Organic"};

    AdUnitIds AndroidAdUnits{"5c1e7a90d3b24f68", "a47f02c9e61d83b5", "0e9b63d1f8a5c274"};
    AdUnitIds IosAdUnits{"d82a4b17c05e96f3", "3f6c91e8b7042ad5", "b15d08a3e92c7f46"};
    /// Where the privacy rules apply, the player can change their consent in the settings.
    bool IsGdprRegion = true;
    bool AsksConsentAtStart = false;
    bool TestPurchases = false;

    /// A file that cannot be read is set aside, and the defaults hold.
    static PlatformSettings Load(Engine::DataFolder& folder);

    void Keys(auto& key) {
        key("assetHost", AssetHost);
        key("backendHost", BackendHost);
        key("apiKey", ApiKey);
        key("signingKey", SigningKey);
        key("caFile", CaFile);
        key("hasHaptics", HasHaptics);
        key("apiLevel", ApiLevel);
        key("secondAttributionDevKey", SecondAttributionDevKey);
        key("attributionAppToken", AttributionAppToken);
        key("attribution", Attribution);
        key("androidAdUnits", AndroidAdUnits);
        key("iosAdUnits", IosAdUnits);
        key("isGdprRegion", IsGdprRegion);
        key("asksConsentAtStart", AsksConsentAtStart);
        key("testPurchases", TestPurchases);
    }
};

} // namespace Corvantis::Tessary
