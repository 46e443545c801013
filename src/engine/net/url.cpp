// URLs, read as the HTTP client will read them.
#include "engine/net/url.h"

#include <curl/curl.h>

#include <memory>

namespace Engine {
namespace {

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

} // namespace

// No flag lets curl guess a scheme, so "example.com/a" throws. A URL that ends after its host
// gives "/".
std::string UrlPath(std::string_view url) {
    constexpr unsigned Flags = CURLU_PATH_AS_IS | CURLU_ALLOW_SPACE;
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* path = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), Flags) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_PATH, &path, 0) != CURLUE_OK)
        throw std::invalid_argument("\"" + std::string(url) + "\" is not an absolute URL.");
    // The text is copied into the result before `CurlText` frees curl's memory.
    return CurlText(path, curl_free).get();
}

std::string PercentEncode(std::string_view text) {
    // Curl takes a length of 0 to mean "measure it yourself", and a view need not end in a zero
    // byte.
    if (text.empty())
        return {};
    return CurlText(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free).get();
}

std::string PercentDecode(std::string_view text) {
    if (text.empty())
        return {};
    int length = 0;
    const CurlText decoded(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length), curl_free);
    // The length is passed on because "%00" decodes to a zero byte, which would otherwise cut the
    // text short.
    return std::string(decoded.get(), static_cast<std::size_t>(length));
}

} // namespace Engine
