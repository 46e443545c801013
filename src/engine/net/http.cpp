// What a status means, and the headers of a request.
#include "engine/net/http.h"

#include "helmsa/enum_names.h"

#include <algorithm>

namespace Engine {
namespace {

// Looks headers up by a linear search that Set and Get share, so both agree on which names are
// equal. A response is classed by its status alone, and Answer derives the error text from that
// class.
auto FindNamed(auto& headers, std::string_view name) {
    return std::ranges::find_if(headers,
                                [&](const auto& header) { return Helmsa::EqualsIgnoringCase(header.first, name); });
}

} // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Header> headers) {
    // Going through Set merges repeated names: the last value wins, in the first one's place.
    for (const auto& [name, value] : headers)
        Set(name, value);
}

void HttpHeaders::Set(std::string_view name, std::string value) {
    const auto named = FindNamed(_headers, name);
    // The first spelling of the name stays; only the value changes.
    if (named != _headers.end())
        named->second = std::move(value);
    else
        _headers.emplace_back(name, std::move(value));
}

std::string HttpHeaders::Get(std::string_view name) const {
    const auto named = FindNamed(_headers, name);
    return named != _headers.end() ? named->second : std::string();
}

HttpResponse HttpResponse::Answer(int status, std::string body) {
    HttpResponse response{.Status = status, .Body = std::move(body)};
    if (response.Result() != HttpResult::Success)
        response.Error = "HTTP status " + std::to_string(status);
    return response;
}

HttpResult HttpResponse::Result() const {
    // Tested first, or 0 would count as a ProtocolError.
    if (Status == 0)
        return HttpResult::ConnectionError;
    // Integer division: 204 gives 2, 304 gives 3.
    return Status / 100 == 2 ? HttpResult::Success : HttpResult::ProtocolError;
}

} // namespace Engine
