// Decodes pictures through SDL2_image.
#include "engine/assets/picture.h"

#include <SDL_image.h>

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace Engine {
namespace {

constexpr int MaxDownloadedSide = 4096;
constexpr int BytesPerPixel = 4;
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view JpegSignature = "\xff\xd8\xff";
constexpr std::size_t PngWidthOffset = 16;
constexpr std::size_t PngHeightOffset = 20;
constexpr std::size_t PngHeadSize = 24;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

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

Pixels PremultipliedPixels(SDL_Surface& decoded) {
    Surface surface(SDL_ConvertSurfaceFormat(&decoded, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!surface)
        throw std::runtime_error(std::string("Cannot convert a picture: ") + SDL_GetError());

    // SDL premultiplies only in this one format, so the channels are put in order afterwards.
    const auto [width, height, pitch] = std::array{surface->w, surface->h, surface->pitch};
    SDL_PremultiplyAlpha(width, height, SDL_PIXELFORMAT_ARGB8888, surface->pixels, pitch, SDL_PIXELFORMAT_ARGB8888,
                         surface->pixels, pitch);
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

} // namespace

Picture::Picture(glm::ivec2 size, std::function<Pixels()> source) : _size(size), _source(std::move(source)) {}

std::shared_ptr<const Picture> Picture::FromFile(const std::filesystem::path& png) {
    std::string head(PngHeadSize, '\0');
    std::ifstream(png, std::ios::binary).read(head.data(), PngHeadSize);
    const auto size = PngSize(head);
    if (!size)
        throw std::runtime_error("Not a PNG file: " + png.string());
    return std::make_shared<const Picture>(*size, [png] { return DecodeFile(png); });
}

std::shared_ptr<const Picture> Picture::FromBytes(std::string_view encoded) {
    const auto pngSize = PngSize(encoded);
    if (pngSize ? !IsReasonable(*pngSize) : !encoded.starts_with(JpegSignature))
        return nullptr;

    Surface surface(IMG_Load_RW(SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size())), SDL_TRUE),
                    SDL_FreeSurface);
    if (!surface || !IsReasonable({surface->w, surface->h}))
        return nullptr;
    return FromPixels({surface->w, surface->h}, PremultipliedPixels(*surface));
}

std::shared_ptr<const Picture> Picture::FromPixels(glm::ivec2 size, Pixels pixels) {
    return std::make_shared<const Picture>(size, [pixels = std::move(pixels)] { return pixels; });
}

Pixels Picture::Decode() const {
    Pixels pixels = _source();
    if (pixels.size() != static_cast<std::size_t>(_size.x) * _size.y * BytesPerPixel)
        throw std::runtime_error("The pixels do not fill the picture.");
    return pixels;
}

SpritePtr SpriteFromBytes(std::string_view encoded) {
    auto picture = Picture::FromBytes(encoded);
    return picture ? std::make_shared<const Sprite>(Sprite{std::move(picture), {}}) : nullptr;
}

} // namespace Engine
