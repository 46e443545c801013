// The canvas is a cairo image; librsvg draws on it.
#include "bake/art/canvas.h"

#include <glm/common.hpp>
#include <librsvg/rsvg.h>

#include <memory>
#include <stdexcept>

namespace Bake {
namespace {

// Keeps a picture as premultiplied 32-bit pixels that cairo works on in place. SetPixel writes
// them directly, while DrawSvg and ToPng each wrap them in a passing surface. That surface borrows
// the memory, so the vector must outlive it and keep its size.
auto SurfaceOver(std::vector<std::uint32_t>& pixels, glm::ivec2 size) {
    auto* bytes = reinterpret_cast<unsigned char*>(pixels.data());
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, size.x);
    return std::shared_ptr<cairo_surface_t>(
        cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, size.x, size.y, stride), cairo_surface_destroy);
}

[[noreturn]] void Throw(GError* error) {
    // The text is copied first because freeing the error frees its message.
    const std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error(message);
}

} // namespace

Canvas::Canvas(glm::ivec2 size) : _size(size), _pixels(static_cast<std::size_t>(size.x) * size.y) {}

void Canvas::SetPixel(glm::ivec2 at, glm::vec4 color) {
    // No channel may exceed alpha in premultiplied colour. Red 1 at alpha 0.5 is cut to 0.5, and
    // both round to 128, which gives 0x80800000.
    const glm::uvec4 bytes(glm::round(glm::clamp(color, 0.0f, color.a) * 255.0f));
    _pixels[at.y * _size.x + at.x] = bytes.a << 24 | bytes.r << 16 | bytes.g << 8 | bytes.b;
}

void Canvas::DrawSvg(const std::string& svg) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> drawing(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!drawing)
        Throw(error);

    const auto surface = SurfaceOver(_pixels, _size);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    // The viewport is in pixels, so the drawing is rendered at the final size instead of being
    // scaled afterwards.
    const RsvgRectangle viewport{0, 0, static_cast<double>(_size.x), static_cast<double>(_size.y)};
    if (!rsvg_handle_render_document(drawing.get(), context.get(), &viewport, &error))
        Throw(error);
}

std::string Canvas::ToPng() {
    // Cairo hands over the PNG in pieces, and they are joined in the string behind the pointer.
    const auto append = [](void* png, const unsigned char* bytes, unsigned count) {
        static_cast<std::string*>(png)->append(reinterpret_cast<const char*>(bytes), count);
        return CAIRO_STATUS_SUCCESS;
    };
    std::string png;
    const cairo_status_t status = cairo_surface_write_to_png_stream(SurfaceOver(_pixels, _size).get(), append, &png);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(cairo_status_to_string(status));
    return png;
}

} // namespace Bake
