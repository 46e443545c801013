// A web request and its answer.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// Sent in the order in which they were first set, since a peer may read them so. Names match whatever their case.
class HttpHeaders {
public:
    using Header = std::pair<std::string, std::string>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Header> headers);
    template <class Iterator>
    HttpHeaders(Iterator first, Iterator last) {
        for (; first != last; ++first)
            Set(first->first, first->second);
    }

    /// One set before keeps its place.
    void Set(std::string_view name, std::string value);
    /// Empty when there is none.
    std::string Get(std::string_view name) const;

    bool empty() const { return _headers.empty(); }
    auto begin() { return _headers.begin(); }
    auto end() { return _headers.end(); }
    auto begin() const { return _headers.begin(); }
    auto end() const { return _headers.end(); }

private:
    std::vector<Header> _headers;
};

struct HttpRequest {
    std::string Url;
    std::string Method = "GET";
    HttpHeaders Headers;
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
