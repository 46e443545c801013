// Regular expressions through PCRE2.
#include "engine/regex/regex.h"

#include <array>

// PCRE2 needs the width before its header is included. With 8, generic names such as `pcre2_match`
// mean the functions that work on bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace Engine {
namespace {

// An empty view may hold a null pointer, so a real one is given instead. Lengths are always passed
// along, so the text needs no closing zero.
PCRE2_SPTR Units(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string Describe(int error) {
    std::array<PCRE2_UCHAR, 256> message{};
    pcre2_get_error_message(error, message.data(), message.size());
    return std::string("Regular expression: ") + reinterpret_cast<const char*>(message.data());
}

} // namespace

// Copies of a `Regex` share one of these, and the last to go frees the code. After a failed
// compile `Code` is null, which PCRE2 accepts here.
struct Regex::Compiled {
    ~Compiled() { pcre2_code_free(Code); }

    pcre2_code* Code = nullptr;
};

Regex::Regex(std::string_view pattern, Options options) {
    // With UCP, classes such as `\w` and `\d` follow Unicode rather than ASCII. The invalid-UTF
    // option keeps stray bytes in a text from turning the match into an error.
    const std::uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF |
                                (options.IgnoreCase ? PCRE2_CASELESS : 0) | (options.Multiline ? PCRE2_MULTILINE : 0);
    int error = 0;
    PCRE2_SIZE position = 0;
    const auto compiled = std::make_shared<Compiled>();
    compiled->Code = pcre2_compile(Units(pattern), pattern.size(), flags, &error, &position, nullptr);
    if (!compiled->Code)
        throw std::invalid_argument(Describe(error) + " at " + std::to_string(position));
    _compiled = compiled;
}

bool Regex::IsFoundIn(std::string_view text) const {
    // One pair of offsets is enough for a yes or no. A pattern with groups then answers 0, for too
    // little room, so 0 counts as found; no match and errors are negative.
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(pcre2_match_data_create(1, nullptr),
                                                                                    pcre2_match_data_free);
    return pcre2_match(_compiled->Code, Units(text), text.size(), 0, 0, match.get(), nullptr) >= 0;
}

// Room for every group makes a match answer a positive number: one more than the highest group
// that took part. Passing `start`, not a shortened text, lets lookbehinds and "^" see what comes
// before. `start` may equal the size, so an empty match at the end counts: "a*" over "ba" gives
// "", "a" and "".
std::vector<std::string> Regex::FindAll(std::string_view text, int group) const {
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(_compiled->Code, nullptr), pcre2_match_data_free);
    std::vector<std::string> found;
    PCRE2_SIZE start = 0;
    int groups = 0;
    while (start <= text.size() &&
           (groups = pcre2_match(_compiled->Code, Units(text), text.size(), start, 0, match.get(), nullptr)) > 0) {
        const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(match.get());
        if (group < groups && bounds[2 * group] != PCRE2_UNSET)
            found.emplace_back(text.substr(bounds[2 * group], bounds[2 * group + 1] - bounds[2 * group]));
        else
            found.emplace_back();
        // An empty match moves on by a character, so that it cannot be found again.
        start = bounds[1] > bounds[0] ? bounds[1] : bounds[1] + 1;
    }
    return found;
}

std::string Regex::ReplaceAll(std::string_view text, std::string_view replacement) const {
    constexpr std::uint32_t Flags =
        PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    std::string result;
    // The extra one is for the closing zero. Replacing "b" in "abc" by "xyz" starts with 4, is
    // told 6, and ends with a length of 5, which no longer counts the zero.
    PCRE2_SIZE length = text.size() + 1;
    int outcome = PCRE2_ERROR_NOMEMORY;
    // A buffer that is too short is answered with the length that would do.
    while (outcome == PCRE2_ERROR_NOMEMORY) {
        result.resize(length);
        outcome =
            pcre2_substitute(_compiled->Code, Units(text), text.size(), 0, Flags, nullptr, nullptr, Units(replacement),
                             replacement.size(), reinterpret_cast<PCRE2_UCHAR*>(result.data()), &length);
    }
    // Zero means that nothing matched, and the result is then a copy of the text.
    if (outcome < 0)
        throw std::runtime_error(Describe(outcome));
    result.resize(length);
    return result;
}

} // namespace Engine
