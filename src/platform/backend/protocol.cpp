// The signature of a request's body.
#include "platform/backend/protocol.h"

#include "engine/net/secrets.h"
#include "engine/regex/regex.h"
#include "engine/text/utf8.h"

#include <fmt/format.h>

#include <algorithm>

namespace Corvantis::Tessary::BackendApi {
namespace {

// Signs request bodies, checks such signatures and judges nicknames. Signing and checking go
// through the same helper: the checker cuts the nonce back out of the received text, signs the
// body again with it and compares the two results, so a change to the helper's layout changes both
// sides together.
constexpr std::string_view NonceAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t NonceLength = 16;

std::string Sign(std::string_view signingKey, const std::string& body, const std::string& nonce) {
    return nonce + ":" + Engine::HmacSha1(signingKey, body + nonce);
}

constexpr char32_t CensorMask = U'*';

} // namespace

bool IsNicknameCharacter(char32_t character) {
    return Engine::Regex(R"([A-Za-z\p{Nd}])").IsFoundIn(Engine::EncodeUtf8({&character, 1}));
}

bool IsSoundNickname(std::string_view nickname) {
    const std::u32string characters = Engine::DecodeUtf8(nickname);
    // Text that does not come back byte for byte from decoding and encoding is refused. Mask
    // characters pass but are not counted, so "***Bob" counts as 3.
    return Engine::EncodeUtf8(characters) == nickname &&
           std::ranges::all_of(characters,
                               [](char32_t each) { return each == CensorMask || IsNicknameCharacter(each); }) &&
           std::size_t(std::ranges::count_if(characters, [](char32_t each) { return each != CensorMask; })) <=
               MaxNicknameCharacters;
}

std::string DefaultNickname(int number) {
    return fmt::format("Player{:03}", number);
}

std::string GetSecToken(std::string_view signingKey, const std::string& body) {
    return Sign(signingKey, body, Engine::UnguessableText(NonceAlphabet, NonceLength));
}

bool IsValidSecToken(std::string_view secToken, std::string_view signingKey, const std::string& body) {
    // The first character outside the nonce alphabet must be at index 16, where the colon stands.
    // Text that is too short gives a smaller index or npos, and is refused before anything is
    // signed.
    return secToken.find_first_not_of(NonceAlphabet) == NonceLength &&
           Engine::IsSameSecret(secToken, Sign(signingKey, body, std::string(secToken.substr(0, NonceLength))));
}

} // namespace Corvantis::Tessary::BackendApi
