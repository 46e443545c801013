// Addresses that the game opens outside itself.
#pragma once

#include "core/config/config_section.h"

#include <string>

namespace Corvantis::Tessary {

struct GeneralLinksConfig {
    /// A mail link that ends where the subject begins.
    std::string SupportURL;
    std::string StoreURL;
    std::string StoreIosURL;
    std::string TermsURL;
    std::string PolicyURL;
    /// Only iOS has an address for an application's settings page.
    std::string SettingsIosURL;
    std::string CommunityGroupURL;

    void Keys(auto& key) {
        key("supportURL", SupportURL);
        key("storeAndroidURL", StoreURL);
        key("storeIosURL", StoreIosURL);
        key("termsURL", TermsURL);
        key("policyURL", PolicyURL);
        key("settingsIosURL", SettingsIosURL);
        key("communityGroupURL", CommunityGroupURL);
    }
};
using IGeneralLinksConfigModel = ConfigSection<GeneralLinksConfig>;

} // namespace Corvantis::Tessary
