// HTTP and HTTPS over the real network, a little each frame.
#pragma once

#include "engine/net/http.h"
#include "helmsa/promise.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class HttpClient {
public:
    /// Certificates are always verified: against `caFile`, or against the system's authorities when that is empty.
    explicit HttpClient(std::string caFile = {});
    ~HttpClient();

    /// Succeeds, within a later `Poll`, whatever becomes of the request.
    Helmsa::Promise<HttpResponse> Send(HttpRequest request);

    /// Moves the transfers on. While any is running it may wait up to `patience` for the network.
    void Poll(std::chrono::milliseconds patience = {});

private:
    class Transfer;

    std::string _caFile;
    void* _multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> _transfers;
};

} // namespace Engine
