// Reads platform.json.
#include "platform/platform_settings.h"

#include "engine/json/json.h"
#include "engine/storage/data_folder.h"

namespace Corvantis::Tessary {

PlatformSettings PlatformSettings::Load(Engine::DataFolder& folder) {
    constexpr std::string_view FileName = "platform.json";
    PlatformSettings settings;
    try {
        settings =
            Engine::ReadJson<PlatformSettings>(folder.Read(FileName).value_or("{}"), Engine::JsonMode::CaseBlind);
    } catch (const Engine::JsonError&) {
        // The parser's own message quotes the text, which may hold keys.
        folder.SetAside(FileName, "it holds no valid settings");
    }
    for (std::string* host : {&settings.AssetHost, &settings.BackendHost}) {
        if (!host->ends_with('/'))
            *host += '/';
    }
    return settings;
}

} // namespace Corvantis::Tessary
