// The remote-configuration service: the value of a key is the file of that name on the asset host.
#pragma once

#include "helmsa/promise.h"

#include <string>

namespace Corvantis::Tessary {

struct PlatformSettings;
class WebRequests;

struct RemoteValue {
    enum class Status { Success, Throttled, Error };

    Status FetchStatus = Status::Error;
    std::string Text;
    /// How long a throttled client must stay away.
    int ThrottledSeconds = 0;
};

class RemoteConfigClient {
public:
    RemoteConfigClient(WebRequests& web, const PlatformSettings& settings) : _web(web), _settings(settings) {}

    /// Fails when the service cannot be reached.
    Helmsa::Promise<RemoteValue> Fetch(std::string key);

private:
    WebRequests& _web;
    const PlatformSettings& _settings;
};

} // namespace Corvantis::Tessary
