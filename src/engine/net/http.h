// A web request and its answer.
#pragma once

#include <map>
#include <string>

namespace Engine {

struct HttpRequest {
    std::string Url;
    std::string Method = "GET";
    std::map<std::string, std::string> Headers;
    std::string Body;
    /// 0 waits for as long as the connection shows life.
    float TimeoutSeconds = 0;
};

enum class HttpResult {
    Success,
    /// No whole answer came: no route, a refused certificate, a time-out.
    ConnectionError,
    /// The server answered with a status other than 2xx.
    ProtocolError,
};

struct HttpResponse {
    /// 0 when no answer came.
    int Status = 0;
    std::string Body;
    /// Empty on success.
    std::string Error;
    /// How long the server asked to be left alone.
    int RetryAfterSeconds = 0;

    static HttpResponse Answer(int status, std::string body = {});
    static HttpResponse NoAnswer(std::string error) { return {.Error = std::move(error)}; }

    HttpResult Result() const;
};

} // namespace Engine
