// Fingerprints are 64-bit FNV-1a.
#include "bake/pipeline/job.h"

namespace Bake {
namespace {

constexpr std::uint64_t OffsetBasis = 0xcbf29ce484222325;
constexpr std::uint64_t Prime = 0x100000001b3;

// Bytes are taken as unsigned, so that those above 127 hash alike whether or not the platform's
// char is signed. The product wraps at 64 bits.
std::uint64_t Extend(std::uint64_t hash, std::string_view input) {
    for (const unsigned char byte : input)
        hash = (hash ^ byte) * Prime;
    // The length tells "ab", "c" from "a", "bc".
    return (hash ^ input.size()) * Prime;
}

} // namespace

// The order of the inputs counts, so swapping two of them gives another fingerprint.
std::uint64_t Fingerprint(std::initializer_list<std::string_view> inputs) {
    std::uint64_t hash = OffsetBasis;
    for (const std::string_view input : inputs)
        hash = Extend(hash, input);
    return hash;
}

// The content is its own fingerprint, paths included, so a renamed file counts as a change. The
// hash is finished before the files move into the function, which returns a copy at each call.
Job ReadyJob(std::string name, BakedFiles files) {
    std::uint64_t hash = OffsetBasis;
    for (const BakedFile& file : files)
        hash = Extend(Extend(hash, file.path), file.bytes);
    return {std::move(name), hash, [files = std::move(files)] { return files; }};
}

} // namespace Bake
