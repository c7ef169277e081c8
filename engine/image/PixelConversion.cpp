/*
 * Converts raw pixel bytes to and from RGBA32 by table: LayoutOf gives each channel's byte offset
 * in a stored pixel, BytesPerPixel the step between pixels, and both directions loop over the
 * pixels with the two. They must agree, since an offset at or past the step would reach into the
 * next pixel.
 */
#include "engine/image/PixelConversion.h"

#include <string>

namespace engine {
namespace {

// Where each RGBA channel sits inside one stored pixel; -1 for a channel the format lacks.
struct Layout {
    int r, g, b, a;
};

Layout LayoutOf(PixelFormat format) {
    switch (format) {
    case PixelFormat::Alpha8:
        return {-1, -1, -1, 0};
    case PixelFormat::RGB24:
        return {0, 1, 2, -1};
    case PixelFormat::RGBA32:
        return {0, 1, 2, 3};
    case PixelFormat::ARGB32:
        return {1, 2, 3, 0};
    case PixelFormat::BGRA32:
        return {2, 1, 0, 3};
    }
    // Reached only by a value outside the enum; FromImage then writes nothing, matching the zero
    // stride.
    return {-1, -1, -1, -1};
}

} // namespace

DecodeResult PixelConversion::ToImage(std::span<const std::uint8_t> bytes, int width, int height, PixelFormat format) {
    // Tested before the casts below, which would turn a negative side into a huge count.
    if (width < 0 || height < 0 || width > Image::MaxDimension || height > Image::MaxDimension)
        return DecodeResult::Failure("raw " + std::string(ToString(format)) + " image size " + std::to_string(width) +
                                     " x " + std::to_string(height) + " is outside 0.." +
                                     std::to_string(Image::MaxDimension));
    const std::size_t count = static_cast<std::size_t>(width) * std::size_t(height);
    const std::size_t stride = BytesPerPixel(format);
    // An exact match keeps the loop inside bytes and rules out row padding: 2 x 2 RGB24 needs 4 *
    // 3 = 12.
    if (bytes.size() != count * stride)
        return DecodeResult::Failure("raw " + std::string(ToString(format)) + " data of " +
                                     std::to_string(bytes.size()) + " bytes is not a " + std::to_string(width) + " x " +
                                     std::to_string(height) + " image (" + std::to_string(count * stride) + " bytes)");
    const Layout layout = LayoutOf(format);
    std::vector<std::uint8_t> rgba(count * Image::BytesPerPixel);
    const auto channel = [](const std::uint8_t* pixel, int at, std::uint8_t missing) {
        return at < 0 ? missing : pixel[at];
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* in = bytes.data() + i * stride;
        std::uint8_t* out = rgba.data() + i * Image::BytesPerPixel;
        // ARGB32 bytes 10 20 30 40, with offsets 1, 2, 3, 0, come out as 20 30 40 10.
        out[0] = channel(in, layout.r, 255);
        out[1] = channel(in, layout.g, 255);
        out[2] = channel(in, layout.b, 255);
        out[3] = channel(in, layout.a, 255);
    }
    return DecodeResult::Success(Image::FromPixels(width, height, std::move(rgba)));
}

// Channels the format has no place for are dropped, so alpha sent through RGB24 comes back from
// ToImage as 255.
std::vector<std::uint8_t> PixelConversion::FromImage(const Image& image, PixelFormat format) {
    const std::size_t count = static_cast<std::size_t>(image.Width()) * std::size_t(image.Height());
    const std::size_t stride = BytesPerPixel(format);
    const Layout layout = LayoutOf(format);
    const int places[4] = {layout.r, layout.g, layout.b, layout.a};
    std::vector<std::uint8_t> out(count * stride);
    const std::uint8_t* in = image.Pixels().data();
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c)
            if (places[c] >= 0)
                out[i * stride + places[c]] = in[i * Image::BytesPerPixel + c];
    return out;
}

} // namespace engine
