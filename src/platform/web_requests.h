// Every web request of the game: to the host within the process, or over the real network.
#pragma once

#include "engine/net/http_client.h"
#include "helmsa/lifetime.h"

#include <string>

namespace Engine {
class Scheduler;
}

namespace Corvantis::Tessary {

class Device;
class Host;
struct PlatformSettings;

class WebRequests : public Helmsa::Owner {
public:
    WebRequests(Engine::Scheduler& scheduler, const Device& device, const Host& localHost,
                const PlatformSettings& settings);

    /// Succeeds in a later frame, whatever becomes of the request.
    Helmsa::Promise<Engine::HttpResponse> Send(Engine::HttpRequest request);
    Helmsa::Promise<Engine::HttpResponse> Get(std::string url) { return Send({.Url = std::move(url)}); }

    /// How long the local host takes to answer.
    void SetLocalLatency(double seconds) { _localLatency = seconds; }
    /// Lets each frame wait this long for the real network, which a virtual clock would otherwise outrun.
    void SetPatience(std::chrono::milliseconds patience) { _patience = patience; }

private:
    Engine::Scheduler& _scheduler;
    const Device& _device;
    const Host& _localHost;
    Engine::HttpClient _network;
    double _localLatency = 0;
    std::chrono::milliseconds _patience{};
};

} // namespace Corvantis::Tessary
