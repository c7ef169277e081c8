/*
 * Draws engine images onto a cairo surface and reads the result back. The two sides differ in row
 * order and alpha, so DrawImage and ToImage both flip rows and convert each pixel through the pack
 * and unpack helpers.
 */
#include "tools/gridgami-assets/art/Canvas.h"

#include "tools/gridgami-assets/core/PipelineError.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace gridgami::pipeline {
namespace {

// Cairo stores premultiplied 0xAARRGGBB words in native byte order.
std::uint32_t PackPremultiplied(const std::uint8_t* rgba) {
    const std::uint32_t a = rgba[3];
    // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 25727 / 255 = 100.
    const auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul(rgba[0]) << 16) | (mul(rgba[1]) << 8) | mul(rgba[2]);
}

void UnpackPremultiplied(std::uint32_t word, std::uint8_t* rgba) {
    const std::uint32_t a = word >> 24;
    // Alpha 0 holds no colour and would divide by zero. Rounding loses detail: the 100 packed from
    // 200 at alpha 128 comes back as 199.
    const auto unmul = [a](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
    rgba[0] = static_cast<std::uint8_t>(unmul((word >> 16) & 0xFF));
    rgba[1] = static_cast<std::uint8_t>(unmul((word >> 8) & 0xFF));
    rgba[2] = static_cast<std::uint8_t>(unmul(word & 0xFF));
    rgba[3] = static_cast<std::uint8_t>(a);
}

} // namespace

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _context(cairo_create(_surface)) {
    if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS || cairo_status(_context) != CAIRO_STATUS_SUCCESS) {
        // The destructor does not run when a constructor throws, so both handles are released
        // here.
        cairo_destroy(_context);
        cairo_surface_destroy(_surface);
        throw PipelineError("cannot create a " + std::to_string(width) + " x " + std::to_string(height) + " canvas");
    }
}

Canvas::~Canvas() {
    cairo_destroy(_context);
    cairo_surface_destroy(_surface);
}

void Canvas::DrawImage(const engine::Image& image, double x, double y, double scale) {
    if (image.IsEmpty())
        return;
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height());
    const int stride = cairo_image_surface_get_stride(source);
    // Cairo needs a flush before its pixels are touched directly and a mark_dirty after they are
    // written.
    cairo_surface_flush(source);
    unsigned char* data = cairo_image_surface_get_data(source);
    for (int row = 0; row < image.Height(); ++row) {
        const auto pixels = image.Row(image.Height() - 1 - row);
        // Stride is in bytes and may exceed four times the width, so each row's address is
        // computed from it.
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int column = 0; column < image.Width(); ++column)
            out[column] = PackPremultiplied(&pixels[static_cast<std::size_t>(column) * 4]);
    }
    cairo_surface_mark_dirty(source);

    cairo_save(_context);
    // Translating before scaling keeps x and y in canvas units: at scale 0.5, x 10 stays 10. The
    // save and restore keep both from affecting later drawing.
    cairo_translate(_context, x, y);
    cairo_scale(_context, scale, scale);
    cairo_set_source_surface(_context, source, 0, 0);
    // The filter belongs to the current source pattern, so it must be set after the source.
    cairo_pattern_set_filter(cairo_get_source(_context), scale == 1.0 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BEST);
    cairo_paint(_context);
    cairo_restore(_context);
    cairo_surface_destroy(source);
}

engine::Image Canvas::ToImage() const {
    cairo_surface_flush(_surface);
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    engine::Image image(_width, _height);
    for (int row = 0; row < _height; ++row) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        auto pixels = image.Row(_height - 1 - row);
        for (int column = 0; column < _width; ++column)
            UnpackPremultiplied(in[column], &pixels[static_cast<std::size_t>(column) * 4]);
    }
    return image;
}

} // namespace gridgami::pipeline
