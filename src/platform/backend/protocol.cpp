// The signature of a request's body.
#include "platform/backend/protocol.h"

#include "engine/net/secrets.h"

namespace Corvantis::Tessary::BackendApi {
namespace {

constexpr std::string_view NonceAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t NonceLength = 16;

std::string Sign(std::string_view signingKey, const std::string& body, const std::string& nonce) {
    return nonce + ":" + Engine::HmacSha1(signingKey, body + nonce);
}

} // namespace

std::string GetSecToken(std::string_view signingKey, const std::string& body) {
    return Sign(signingKey, body, Engine::UnguessableText(NonceAlphabet, NonceLength));
}

bool IsValidSecToken(std::string_view secToken, std::string_view signingKey, const std::string& body) {
    return secToken.find_first_not_of(NonceAlphabet) == NonceLength &&
           Engine::IsSameSecret(secToken, Sign(signingKey, body, std::string(secToken.substr(0, NonceLength))));
}

} // namespace Corvantis::Tessary::BackendApi
