// What a read of the leaderboards costs the host, under whose one lock it runs, among three hundred thousand players.
#include "engine/assets/asset_store.h"
#include "engine/assets/find_assets.h"
#include "engine/scene/clock.h"
#include "platform/backend/protocol.h"
#include "platform/host/backend.h"
#include "platform/host/host.h"
#include "platform/platform_settings.h"
#include "support/player_crowd.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace Corvantis::Tessary {
namespace {

constexpr int Players = 300'000;

class CrowdedHost {
public:
    CrowdedHost() {
        SignIn();
        AddCrowd(_folder.Path() / "backend.db", Players);
    }

    /// A player who has stored their record with that region.
    std::string SignIn(const std::string& region) {
        const std::string token = SignIn();
        const std::string body =
            nlohmann::json{{"data", {{"nickname", "Fern"}, {"avatar", "Portrait2"}, {"level", 40}}},
                           {"lb", {{"score", {{"$set", 40}}}, {"locale", {{"$set", region}}}}},
                           {"pushData", {{"platform", "unknown"}, {"deviceId", "d"}, {"token", nullptr}}}}
                .dump();
        Engine::HttpRequest store = Ask("POST", "player/store", token);
        store.Headers.Set("Content-Type", "application/json");
        store.Headers.Set("Sectoken", BackendApi::GetSecToken(_settings.SigningKey, body));
        store.Body = body;
        if (_routes.Serve(store).Status != 200)
            throw std::runtime_error("The store was refused.");
        return token;
    }

    int ReadBoards(const std::string& token) { return _routes.Serve(Ask("GET", "lb?p&g&l", token)).Status; }

private:
    Engine::HttpRequest Ask(std::string method, const std::string& path, const std::string& token) const {
        return {"https://host/v1/" + path, std::move(method), {{"Api-Key", _settings.ApiKey}, {"token", token}}};
    }
    std::string SignIn() {
        return nlohmann::json::parse(_routes.Serve(Ask("POST", "auth/anonymous", "")).Body)["data"]["token"];
    }

    TempFolder _folder;
    PlatformSettings _settings;
    Engine::AssetStore _assets{Engine::FindAssets()};
    Engine::VirtualClock _clock{{}};
    Host _routes{_assets, _clock};
    Backend _backend{_routes, _folder.Path(), _settings, _assets, _clock};
};

// Both boards for a caller of a region that a third of the players share, of one that nobody else does, and of none.
void LeaderboardsRead(benchmark::State& state, const char* region) {
    static CrowdedHost host;
    const std::string token = host.SignIn(region);
    for (auto _ : state)
        if (host.ReadBoards(token) != 200)
            state.SkipWithError("The read was refused.");
    state.SetLabel("budget 20 ms");
}

BENCHMARK_CAPTURE(LeaderboardsRead, CommonRegion, CommonRegion)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeaderboardsRead, RareRegion, "ZZ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeaderboardsRead, NoRegion, "")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Corvantis::Tessary
