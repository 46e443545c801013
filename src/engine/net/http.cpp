// What a status means.
#include "engine/net/http.h"

namespace Engine {

HttpResponse HttpResponse::Answer(int status, std::string body) {
    HttpResponse response{.Status = status, .Body = std::move(body)};
    if (response.Result() != HttpResult::Success)
        response.Error = "HTTP status " + std::to_string(status);
    return response;
}

HttpResult HttpResponse::Result() const {
    if (Status == 0)
        return HttpResult::ConnectionError;
    return Status / 100 == 2 ? HttpResult::Success : HttpResult::ProtocolError;
}

} // namespace Engine
