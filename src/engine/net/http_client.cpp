// The HTTP client, on libcurl's non-blocking interface.
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>

namespace Engine {
namespace {

// 64 MiB, or 67,108,864 bytes, counted over the whole body as it gathers; a body of exactly this
// size still passes.
constexpr std::size_t MaxBodyBytes = 64 << 20;
/// A connection that carries nothing for this long is taken for dead.
constexpr long SilenceSeconds = 20;
// Redirects followed before curl gives the transfer up as failed.
constexpr long MaxRedirects = 5;

// libcurl calls this for each piece of the body. The unnamed parameter is curl's element size,
// which is always 1, so `size` alone counts the bytes. Returning fewer than were offered makes
// curl abort, and an oversized body therefore ends as `NoAnswer`, not as a shortened answer.
std::size_t AppendToBody(char* data, std::size_t, std::size_t size, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + size > MaxBodyBytes)
        return 0;
    body.append(data, size);
    return size;
}

} // namespace

// One request under way, owning its curl handles and the body received so far. Curl holds a
// pointer to `_body`, so the object must stay at its address: the client keeps it behind a
// `unique_ptr`, and copying is ruled out.
class HttpClient::Transfer {
public:
    Transfer(CURLM* multi, const HttpRequest& request, const std::string& caFile) : _multi(multi) {
        curl_url_set(_url, CURLUPART_URL, request.Url.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE);
        Set(CURLOPT_CURLU, _url);
        SetMessage(request);
        SetLimits(request);
        if (!caFile.empty())
            Set(CURLOPT_CAINFO, caFile.c_str());
        Set(CURLOPT_WRITEFUNCTION, AppendToBody);
        Set(CURLOPT_WRITEDATA, &_body);
        // Comes last, when every option is in place. The request itself may go after this, since
        // curl has copied its texts.
        curl_multi_add_handle(_multi, _easy);
    }
    Transfer(const Transfer&) = delete;

    // The handle leaves the multi handle before it is destroyed, and the header list and URL go
    // last because the handle refers to them.
    ~Transfer() {
        curl_multi_remove_handle(_multi, _easy);
        curl_easy_cleanup(_easy);
        curl_slist_free_all(_headers);
        curl_url_cleanup(_url);
    }

    CURL* Handle() const { return _easy; }
    Helmsa::Promise<HttpResponse> Response() const { return _response; }

    // Both outcomes fulfil the promise. A status such as 404 is still `CURLE_OK` and arrives as an
    // answer; only a failed transfer becomes `NoAnswer`. The body is moved out, so this runs once.
    void Finish(CURLcode code) {
        if (code != CURLE_OK)
            return _response.Success(HttpResponse::NoAnswer(curl_easy_strerror(code)));
        long status = 0;
        curl_off_t retryAfter = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        // Curl gives seconds even where the server wrote a date, and 0 where it sent no such
        // header.
        curl_easy_getinfo(_easy, CURLINFO_RETRY_AFTER, &retryAfter);
        HttpResponse response = HttpResponse::Answer(static_cast<int>(status), std::move(_body));
        response.RetryAfterSeconds = static_cast<int>(retryAfter);
        _response.Success(std::move(response));
    }

private:
    void Set(CURLoption option, auto value) { curl_easy_setopt(_easy, option, value); }

    void SetMessage(const HttpRequest& request) {
        if (request.Method != "GET") {
            Set(CURLOPT_CUSTOMREQUEST, request.Method.c_str());
            // The size must be set before the body: `CURLOPT_COPYPOSTFIELDS` copies that many
            // bytes at once, and would otherwise stop at the first zero byte.
            Set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.Body.size()));
            Set(CURLOPT_COPYPOSTFIELDS, request.Body.c_str());
        }
        for (const auto& [name, value] : request.Headers) {
            // A line break in a value would begin a header of the value's choosing.
            const std::string line = name + ": " + value.substr(0, value.find_first_of("\r\n"));
            // Curl copies the line, so the temporary may go.
            _headers = curl_slist_append(_headers, line.c_str());
        }
        Set(CURLOPT_HTTPHEADER, _headers);
    }

    void SetLimits(const HttpRequest& request) {
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect must not shed encryption, nor carry a request's keys and tokens to another host.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, request.Url.starts_with("http:") ? "http,https" : "https");
        // With any header set, a redirect is not followed and its 3xx status becomes the answer.
        Set(CURLOPT_FOLLOWLOCATION, request.Headers.empty() ? 1L : 0L);
        Set(CURLOPT_MAXREDIRS, MaxRedirects);
        // Bounds the whole transfer; curl takes 0 as no limit.
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.TimeoutSeconds * 1000));
        Set(CURLOPT_CONNECTTIMEOUT, SilenceSeconds);
        // Together with the next option: under 1 byte a second for 20 seconds ends the transfer.
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, SilenceSeconds);
        // Keeps curl from using signals for its timeouts, which would touch the whole process.
        Set(CURLOPT_NOSIGNAL, 1L);
    }

    CURLM* _multi;
    CURL* _easy = curl_easy_init();
    CURLU* _url = curl_url();
    curl_slist* _headers = nullptr;
    std::string _body;
    Helmsa::ControllablePromise<HttpResponse> _response;
};

HttpClient::HttpClient(std::string caFile) : _caFile(std::move(caFile)) {}

HttpClient::~HttpClient() {
    // Each transfer detaches itself from `_multi`, so they must go while it still exists. `Finish`
    // is not run for those still under way.
    _transfers.clear();
    if (_multi) {
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }
}

Helmsa::Promise<HttpResponse> HttpClient::Send(HttpRequest request) {
    // Most runs never leave the process, and need not pay for starting the TLS library.
    if (!_multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
    }
    // This only queues the request; the network is first touched in `Poll`.
    return _transfers.emplace_back(std::make_unique<Transfer>(_multi, request, _caFile))->Response();
}

// Waits for activity, lets curl do what it can without blocking, then hands out the transfers that
// ended.
void HttpClient::Poll(std::chrono::milliseconds patience) {
    if (_transfers.empty())
        return;
    int count = 0;
    curl_multi_poll(_multi, nullptr, 0, static_cast<int>(patience.count()), nullptr);
    curl_multi_perform(_multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
        // Out of the list first: whoever awaits the answer may send the next request.
        const auto place = std::ranges::find(_transfers, message->easy_handle, &Transfer::Handle);
        // Moved out before the erase, so the transfer and its curl handle, to which `message`
        // belongs, live until this turn of the loop ends.
        const std::unique_ptr<Transfer> finished = std::move(*place);
        _transfers.erase(place);
        finished->Finish(message->data.result);
    }
}

} // namespace Engine
