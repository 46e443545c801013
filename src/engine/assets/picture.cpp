// Decodes pictures through SDL2_image.
#include "engine/assets/picture.h"

#include "helmsa/logger.h"

#include <SDL_image.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace Engine {
namespace {

// Applies to pictures that come through FromBytes; FromFile does not consult it.
constexpr int MaxDownloadedSide = 4096;
constexpr int BytesPerPixel = 4;
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view JpegSignature = "\xff\xd8\xff";
// A PNG opens with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type,
// which puts the width at 16 and the height at 20; the head ends at 24.
constexpr std::size_t PngWidthOffset = 16;
constexpr std::size_t PngHeightOffset = 20;
constexpr std::size_t PngHeadSize = 24;
constexpr std::size_t PngWord = 4;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Four bytes must be present at the offset. A value above 2147483647 comes out negative, which
// IsReasonable rejects as a size and IsWholePng undoes by casting back to unsigned.
int BigEndianAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return static_cast<int>(SDL_SwapBE32(value));
}

std::optional<glm::ivec2> PngSize(std::string_view head) {
    if (head.size() < PngHeadSize || !head.starts_with(PngSignature))
        return std::nullopt;
    return glm::ivec2(BigEndianAt(head, PngWidthOffset), BigEndianAt(head, PngHeightOffset));
}

bool IsReasonable(glm::ivec2 size) {
    return size.x > 0 && size.y > 0 && size.x <= MaxDownloadedSide && size.y <= MaxDownloadedSide;
}

// Converts in two steps, premultiplying in place and then reordering the channels. The surface's
// pitch may be wider than its pixels, while the result is packed at exactly four bytes a pixel, as
// Picture::Decode expects.
Pixels PremultipliedPixels(SDL_Surface& decoded) {
    Surface surface(SDL_ConvertSurfaceFormat(&decoded, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!surface)
        throw std::runtime_error(std::string("Cannot convert a picture: ") + SDL_GetError());

    // SDL premultiplies only in this one format, so the channels are put in order afterwards.
    const auto [width, height, pitch] = std::array{surface->w, surface->h, surface->pitch};
    SDL_PremultiplyAlpha(width, height, SDL_PIXELFORMAT_ARGB8888, surface->pixels, pitch, SDL_PIXELFORMAT_ARGB8888,
                         surface->pixels, pitch);
    // The cast comes first so that the whole product is computed in std::size_t rather than int.
    Pixels pixels(static_cast<std::size_t>(width) * height * BytesPerPixel);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, surface->pixels, pitch, SDL_PIXELFORMAT_RGBA32,
                      pixels.data(), width * BytesPerPixel);
    return pixels;
}

Pixels DecodeFile(const std::filesystem::path& file) {
    const Surface surface(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!surface)
        throw std::runtime_error("Cannot decode " + file.string());
    return PremultipliedPixels(*surface);
}

// SDL_TRUE lets SDL_image close the stream, but the bytes are not copied by it and must live until
// the call returns. The surface is null when decoding fails.
Surface DecodeBytes(std::string_view encoded) {
    return {IMG_Load_RW(SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size())), SDL_TRUE),
            SDL_FreeSurface};
}

/// Each chunk is a length, a type, that many bytes and a checksum, which tell a damaged file without decoding it.
bool IsWholePng(std::string_view png) {
    // Relies on the caller having found the signature, as PngSize does.
    png.remove_prefix(PngSignature.size());
    // Twelve bytes are the smallest chunk: length, type and checksum around no data.
    while (png.size() >= 3 * PngWord) {
        const std::size_t length = static_cast<std::uint32_t>(BigEndianAt(png, 0));
        // Subtracting from the remaining size, which the loop has shown to be at least 12, avoids
        // an addition that could overflow.
        if (length > png.size() - 3 * PngWord)
            return false;
        // The checksum covers type and data but not the length. For a data length of 13 the chunk
        // spans 17 bytes, its checksum lies at 21, and the next chunk starts at 25.
        const std::string_view chunk = png.substr(PngWord, PngWord + length);
        const auto checksum = static_cast<std::uint32_t>(BigEndianAt(png, PngWord + chunk.size()));
        if (checksum != crc32_z(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size()))
            return false;
        if (chunk.starts_with("IEND"))
            return true;
        png.remove_prefix(chunk.size() + 2 * PngWord);
    }
    // The data ran out before an IEND chunk, as in a truncated download.
    return false;
}

/// Most downloads are for events still to come, and are not shown in this run.
std::shared_ptr<const Picture> DecodedOnUse(glm::ivec2 size, std::function<std::string()> encoded) {
    return std::make_shared<const Picture>(size, [size, encoded = std::move(encoded)] {
        // Layout already relies on the announced size, so a decoded picture of another size counts
        // as a failure, just like bytes that no longer decode.
        if (const Surface surface = DecodeBytes(encoded()); surface && glm::ivec2(surface->w, surface->h) == size)
            return PremultipliedPixels(*surface);
        Helmsa::Logger::LogWarning("A downloaded picture cannot be decoded and stays blank.");
        // Zeroed bytes are fully transparent pixels, and their number satisfies the check in
        // Picture::Decode.
        return Pixels(static_cast<std::size_t>(size.x) * size.y * BytesPerPixel);
    });
}

} // namespace

Picture::Picture(glm::ivec2 size, std::function<Pixels()> source) : _size(size), _source(std::move(source)) {}

// Reads 24 bytes now and the rest at each Decode, so the file has to stay in place while the
// picture is used. A file that cannot be opened leaves the head zeroed and is reported as no PNG.
std::shared_ptr<const Picture> Picture::FromFile(const std::filesystem::path& png) {
    std::string head(PngHeadSize, '\0');
    std::ifstream(png, std::ios::binary).read(head.data(), PngHeadSize);
    const auto size = PngSize(head);
    if (!size)
        throw std::runtime_error("Not a PNG file: " + png.string());
    return std::make_shared<const Picture>(*size, [png] { return DecodeFile(png); });
}

// A PNG is judged by its header and checksums without being decoded, and the size test precedes
// the walk over the chunks. Anything else must start as a JPEG and is decoded once here to learn
// its size; those pixels are dropped.
std::shared_ptr<const Picture> Picture::FromBytes(std::string_view encoded, std::function<std::string()> again) {
    std::optional<glm::ivec2> size = PngSize(encoded);
    if (size && (!IsReasonable(*size) || !IsWholePng(encoded)))
        return nullptr;
    if (!size) {
        if (!encoded.starts_with(JpegSignature))
            return nullptr;
        // A JPEG carries no checksums, so only decoding it tells that it is whole.
        const Surface surface = DecodeBytes(encoded);
        if (!surface || !IsReasonable({surface->w, surface->h}))
            return nullptr;
        size.emplace(surface->w, surface->h);
    }
    // The view may not outlive this call, so without a way to fetch the bytes again the picture
    // keeps its own copy.
    if (!again)
        again = [kept = std::string(encoded)] { return kept; };
    return DecodedOnUse(*size, std::move(again));
}

// Each Decode returns a copy of the stored pixels. Their number is not compared with the size
// until then.
std::shared_ptr<const Picture> Picture::FromPixels(glm::ivec2 size, Pixels pixels) {
    return std::make_shared<const Picture>(size, [pixels = std::move(pixels)] { return pixels; });
}

Pixels Picture::Decode() const {
    Pixels pixels = _source();
    // Guards whoever uploads the pixels: a 2 by 3 picture must yield exactly 24 bytes, whatever
    // source produced them.
    if (pixels.size() != static_cast<std::size_t>(_size.x) * _size.y * BytesPerPixel)
        throw std::runtime_error("The pixels do not fill the picture.");
    return pixels;
}

// A sprite made this way has no slice border and density 1, so its size in design units equals its
// size in pixels.
SpritePtr SpriteFromBytes(std::string_view encoded, std::function<std::string()> again) {
    auto picture = Picture::FromBytes(encoded, std::move(again));
    return picture ? std::make_shared<const Sprite>(Sprite{std::move(picture), {}}) : nullptr;
}

} // namespace Engine
