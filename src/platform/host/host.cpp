// Finds the answer to a request.
#include "platform/host/host.h"

#include "engine/assets/asset_store.h"
#include "engine/net/url.h"
#include "engine/storage/files.h"
#include "helmsa/logger.h"
#include "platform/host/rolling_schedule.h"

namespace Corvantis::Tessary {

using Engine::HttpRequest;
using Engine::HttpResponse;

void Host::AddRoute(std::string method, std::string path, Handler handler, Test isLimited) {
    // Adding the same method and path again replaces the earlier route. An omitted test is kept as
    // an empty function, which IsLimited takes as no limit.
    _routes[{std::move(method), std::move(path)}] = {std::move(handler), std::move(isLimited)};
}

void Host::Override(std::string_view path, HttpResponse response) {
    _overrides[Engine::ContainedPath(path).value_or("")] = std::move(response);
}

std::optional<std::string> Host::PathOf(const HttpRequest& request) const {
    // The URL is split before it is decoded, so an escaped question mark (%3F) stays in the path,
    // and ContainedPath judges the very form that the lookups use.
    return Engine::ContainedPath(Engine::PercentDecode(Engine::UrlPath(request.Url)));
}

const Host::Endpoint* Host::RouteOf(const std::string& path, const HttpRequest& request) const {
    const auto route = _routes.find({request.Method, path});
    // The pointer stays good while other routes are added, since a std::map doesn't move its
    // entries.
    return route != _routes.end() ? &route->second : nullptr;
}

HttpResponse Host::Serve(const HttpRequest& request) const {
    try {
        const std::optional<std::string> path = PathOf(request);
        if (!path)
            return HttpResponse::Answer(404);
        HttpResponse answer = Route(*path, request);
        // A path that PathOf rejects has returned by now and isn't reported, but the 404 of a
        // missing file is.
        Served(*path, answer);
        return answer;
    } catch (const std::exception& error) {
        Helmsa::Logger::LogException(error);
        return HttpResponse::Answer(500);
    }
}

// A route that throws here throws again when it serves, and is logged then.
bool Host::IsLimited(const HttpRequest& request) const {
    try {
        const std::optional<std::string> path = PathOf(request);
        // An overridden path isn't limited, because Route would answer it without running the
        // route's handler.
        const Endpoint* route = path && !_overrides.contains(*path) ? RouteOf(*path, request) : nullptr;
        // Calling an empty test would throw, and the catch below would then limit a route that has
        // none.
        return route && route->IsLimited && route->IsLimited(request);
    } catch (const std::exception&) {
        return true;
    }
}

HttpResponse Host::Route(const std::string& path, const HttpRequest& request) const {
    if (const auto overridden = _overrides.find(path); overridden != _overrides.end())
        return overridden->second;
    if (const Endpoint* route = RouteOf(path, request))
        return route->Serve(request);

    std::optional<std::string> file = ReadFile(path);
    if (!file)
        return HttpResponse::Answer(404);
    // With a file but no route for the method, DELETE gets 405; without the file it gets 404.
    return request.Method == "GET" ? HttpResponse::Answer(200, *std::move(file)) : HttpResponse::Answer(405);
}

/// A rota stands in for the events file of its name.
std::optional<std::string> Host::ReadFile(const std::string& path) const {
    // For "a.json" this tries "host/a.json.rota" first, and rolls it anew at each request by the
    // clock.
    if (const std::optional<std::string> rota = _assets.ReadFile("host/" + path + ".rota"))
        return RollSchedule(*rota, _clock.UtcNow());
    return _assets.ReadFile("host/" + path);
}

} // namespace Corvantis::Tessary
