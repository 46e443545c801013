// Reads `content/hubs`: {"Scope": {"templates": [...], "childScopes": [...]}}.
#include "core/assets/shipped_hubs.h"

#include "engine/assets/asset_store.h"
#include "engine/json/json.h"

#include <algorithm>
#include <map>

namespace Corvantis::Tessary {
namespace {

struct HubEntry {
    std::vector<std::string> Templates;
    std::vector<std::string> ChildScopes;

    void Keys(auto& key) {
        key("templates", Templates);
        key("childScopes", ChildScopes);
    }
};

} // namespace

// Hubs come in the order in which their scopes first appear: file by file, and sorted by name
// within a file, since each one is read into a map.
std::vector<AssetHubData> ReadShippedHubs(const Engine::AssetStore& store) {
    std::vector<AssetHubData> hubs;
    for (const std::string& file : store.Keys(Engine::AssetKind::Text, "hubs")) {
        for (const auto& [scope, entry] : Engine::ReadJson<std::map<std::string, HubEntry>>(store.LoadText(file))) {
            // A scope that an earlier file already named is found here and extended: templates A
            // from one file and B from the next end up in one hub as A, B.
            auto hub = std::ranges::find(hubs, scope, &AssetHubData::Scope);
            if (hub == hubs.end())
                hub = hubs.insert(hub, {.Scope = scope});
            // Repeats are kept, so a child scope listed in two files stands here twice.
            hub->ChildScopes.insert(hub->ChildScopes.end(), entry.ChildScopes.begin(), entry.ChildScopes.end());
            for (const std::string& name : entry.Templates)
                hub->Assets.emplace_back(name, AssetType::Template);
        }
    }
    return hubs;
}

} // namespace Corvantis::Tessary
