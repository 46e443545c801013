// Picks the way that a request goes.
#include "platform/web_requests.h"

#include "engine/scene/scheduler.h"
#include "platform/device.h"
#include "platform/host/host.h"
#include "platform/platform_settings.h"

namespace Corvantis::Tessary {

using Engine::HttpResponse;

WebRequests::WebRequests(Engine::Scheduler& scheduler, const Device& device, const Host& localHost,
                         const PlatformSettings& settings)
    : _scheduler(scheduler), _device(device), _localHost(localHost), _network(settings.CaFile) {
    // `_patience` is read at each poll, so a new value holds from the next frame.
    _scheduler.FrameBegan.Add(this, [this] { _network.Poll(_patience); });
}

Helmsa::Promise<HttpResponse> WebRequests::Send(Engine::HttpRequest request) {
    // Tested before the address, so being offline cuts off the local host too.
    if (!_device.IsOnline()) {
        co_await _scheduler.NextFrame(this);
        co_return HttpResponse::NoAnswer("There is no network connection");
    }
    if (!request.Url.starts_with(LocalHostAddress))
        co_return co_await _network.Send(std::move(request));

    // A timeout of 0 means no limit. With a latency of 2 seconds, a timeout of 1 fails after 1
    // second, while a timeout of 2 still gets its answer.
    const bool timesOut = request.TimeoutSeconds > 0 && request.TimeoutSeconds < _localLatency;
    co_await _scheduler.DelayRealtime(this, timesOut ? request.TimeoutSeconds : _localLatency);
    // After a timeout the local host is never asked, so the request has no effect there.
    co_return timesOut ? HttpResponse::NoAnswer("Timeout was reached") : _localHost.Serve(request);
}

} // namespace Corvantis::Tessary
