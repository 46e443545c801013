// The asset host and the backend in one: the files of `content/host`, and routes that compute their answers.
#pragma once

#include "engine/net/http.h"
#include "helmsa/event.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {
class AssetStore;
class Clock;
} // namespace Engine

namespace Corvantis::Tessary {

/// Paths have no leading slash, query or escapes.
class Host {
public:
    using Handler = std::function<Engine::HttpResponse(const Engine::HttpRequest& request)>;
    using Test = std::function<bool(const Engine::HttpRequest& request)>;

    Host(const Engine::AssetStore& assets, const Engine::Clock& clock) : _assets(assets), _clock(clock) {}

    /// A route wins over a file of the same path. `isLimited` tells the requests that a server lets each address, and
    /// all of them together, make only so often.
    void AddRoute(std::string method, std::string path, Handler handler, Test isLimited = {});
    /// From now on the path answers with this, whatever routes and files there are.
    void Override(std::string_view path, Engine::HttpResponse response);

    /// The path and the answer of every request that was routed. For development tools.
    Helmsa::Event<const std::string&, const Engine::HttpResponse&> Served;

    /// Never throws: a route that does is logged and answers 500.
    Engine::HttpResponse Serve(const Engine::HttpRequest& request) const;
    /// Never throws: where the route cannot tell, the request is limited.
    bool IsLimited(const Engine::HttpRequest& request) const;

private:
    Engine::HttpResponse Route(const std::string& path, const Engine::HttpRequest& request) const;
    std::optional<std::string> ReadFile(const std::string& path) const;

    const Engine::AssetStore& _assets;
    const Engine::Clock& _clock;
    struct Endpoint {
        Handler Serve;
        Test IsLimited;
    };

    /// Empty when there is none.
    std::optional<std::string> PathOf(const Engine::HttpRequest& request) const;
    const Endpoint* RouteOf(const std::string& path, const Engine::HttpRequest& request) const;

    std::map<std::pair<std::string, std::string>, Endpoint> _routes;
    std::map<std::string, Engine::HttpResponse> _overrides;
};

} // namespace Corvantis::Tessary
