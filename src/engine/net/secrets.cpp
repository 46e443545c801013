// On OpenSSL.
#include "engine/net/secrets.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace Engine {
namespace {

const unsigned char* BytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Takes OpenSSL's results as they come: a null digest pointer counts as failure.
void Require(bool hasSucceeded) {
    if (!hasSucceeded)
        throw std::runtime_error("The cryptographic library failed.");
}

} // namespace

std::string Sha256(std::string_view message) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    Require(SHA256(BytesOf(message), message.size(), digest.data()));
    // Two digits a byte, leading zero kept (10 gives "0a"), so the text is 64 characters long.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string HmacSha1(std::string_view key, std::string_view message) {
    std::array<unsigned char, SHA_DIGEST_LENGTH> digest;
    // The final null skips the length output, since SHA-1 always gives 20 bytes, here 40
    // characters.
    Require(HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), BytesOf(message), message.size(), digest.data(),
                 nullptr));
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

// `alphabet` must hold 1 to 256 characters. With 62, `fairBytes` is 256 - 8 = 248: bytes 248 to
// 255 are drawn again, and each letter answers to exactly four bytes.
std::string UnguessableText(std::string_view alphabet, std::size_t length) {
    // The bytes beyond the last whole round of the alphabet would favour its first letters.
    const std::size_t fairBytes = 256 - 256 % alphabet.size();
    std::string text;
    while (text.size() < length) {
        unsigned char byte = 0;
        Require(RAND_bytes(&byte, 1) == 1);
        if (byte < fairBytes)
            text += alphabet[byte % alphabet.size()];
    }
    return text;
}

bool IsSameSecret(std::string_view given, std::string_view expected) {
    // `CRYPTO_memcmp` reads the same number of bytes from both, so the sizes must agree first.
    return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

} // namespace Engine
