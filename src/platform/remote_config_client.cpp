// Fetches a remote value.
#include "platform/remote_config_client.h"

#include "platform/platform_settings.h"
#include "platform/web_requests.h"

#include <stdexcept>

namespace Corvantis::Tessary {

Helmsa::Promise<RemoteValue> RemoteConfigClient::Fetch(std::string key) {
    constexpr int TooManyRequests = 429;
    // The host already ends in "/", so the key "offers" asks for "offers.json" directly under it.
    Engine::HttpResponse response = co_await _web.Get(_settings.AssetHost + key + ".json");
    // Only a lost connection fails the promise. Throttling and other refusals come back as values,
    // so callers must look at `FetchStatus`.
    if (response.Result() == Engine::HttpResult::ConnectionError)
        throw std::runtime_error(response.Error);
    if (response.Result() == Engine::HttpResult::Success)
        co_return RemoteValue{.FetchStatus = RemoteValue::Status::Success, .Text = std::move(response.Body)};
    if (response.Status == TooManyRequests)
        co_return RemoteValue{.FetchStatus = RemoteValue::Status::Throttled,
                              .ThrottledSeconds = response.RetryAfterSeconds};
    // The defaults say `Error`, with no text.
    co_return RemoteValue{};
}

} // namespace Corvantis::Tessary
