/*
 * Stores and edits RGBA32 pixels in one tightly packed byte vector. The code keeps the vector's
 * length equal to width * height * 4, which is why sizes are checked before a buffer is accepted
 * and why moving or releasing pixels also zeroes the sides. Reads and writes find their bytes
 * through Offset, which checks nothing itself, so the pixel, fill and copy methods clamp or clip
 * coordinates first. Rows are plain byte spans, which the flips swap in place.
 */
#include "engine/image/Image.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

static_assert(sizeof(Color32) == Image::BytesPerPixel, "pixels are copied as Color32 values");

// A side of 0 is allowed and gives an empty image. This has to run before PixelCount, whose
// conversion to size_t would turn a negative side into a huge one.
void CheckSize(int width, int height) {
    if (width < 0 || height < 0 || width > Image::MaxDimension || height > Image::MaxDimension)
        throw std::invalid_argument("image size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 0.." + std::to_string(Image::MaxDimension));
}

std::size_t PixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * std::size_t(height);
}

} // namespace

// resize already zeroes the bytes, which is transparent black, so that fill needs no second pass.
Image::Image(int width, int height, Color32 fill) {
    CheckSize(width, height);
    _width = width;
    _height = height;
    _pixels.resize(PixelCount(width, height) * BytesPerPixel);
    if (fill != Color32(0, 0, 0, 0))
        Fill(fill);
}

// Checks nothing: the caller must pass a buffer that matches the sides. FromPixels verifies that
// first, and Clone copies from an image that already agrees.
Image::Image(int width, int height, std::vector<std::uint8_t> pixels)
    : _width(width), _height(height), _pixels(std::move(pixels)) {}

// The length must match exactly, not just suffice: 2 x 2 needs 16 bytes, and an image with a zero
// side needs an empty vector.
Image Image::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    CheckSize(width, height);
    if (rgba.size() != PixelCount(width, height) * BytesPerPixel)
        throw std::invalid_argument(std::to_string(rgba.size()) + " bytes are not a " + std::to_string(width) + " x " +
                                    std::to_string(height) + " RGBA32 image");
    return Image(width, height, std::move(rgba));
}

// A plain move of the int members would leave other with its old sides and no pixels, so IsEmpty
// would be false and GetPixel would index an empty vector.
Image::Image(Image&& other) noexcept
    : _width(std::exchange(other._width, 0)), _height(std::exchange(other._height, 0)),
      _pixels(std::move(other._pixels)) {
    other._pixels.clear();
}

Image& Image::operator=(Image&& other) noexcept {
    _width = std::exchange(other._width, 0);
    _height = std::exchange(other._height, 0);
    _pixels = std::move(other._pixels);
    other._pixels.clear();
    return *this;
}

Image Image::Clone() const {
    return Image(_width, _height, _pixels);
}

// y must lie in [0, Height()); subspan does no bounds check, so a bad row is undefined behaviour.
std::span<const std::uint8_t> Image::Row(int y) const {
    return Pixels().subspan(Offset(0, y), RowBytes());
}

std::span<std::uint8_t> Image::Row(int y) {
    return Pixels().subspan(Offset(0, y), RowBytes());
}

std::vector<std::uint8_t> Image::ReleasePixels() {
    _width = 0;
    _height = 0;
    return std::exchange(_pixels, {});
}

Color32 Image::GetPixel(int x, int y) const {
    // Must come before the clamps: with a zero side the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (IsEmpty())
        return Color32(0, 0, 0, 0);
    const std::uint8_t* p = &_pixels[Offset(std::clamp(x, 0, _width - 1), std::clamp(y, 0, _height - 1))];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    // Copies the struct's bytes as they lie in memory, so Color32 must keep its four channels in
    // r, g, b, a order.
    std::memcpy(&_pixels[Offset(x, y)], &color, BytesPerPixel);
}

void Image::Fill(Color32 color) {
    Fill({0, 0, _width, _height}, color);
}

void Image::Fill(const PixelRect& area, Color32 color) {
    const int x0 = std::max(area.x, 0);
    const int y0 = std::max(area.y, 0);
    // The sum is taken in 64 bits because x + width may exceed an int. On a 10-pixel-wide image, x
    // = -2 with width 5 gives x0 = 0 and x1 = 3, so three columns are filled.
    const int x1 = std::min<long long>(static_cast<long long>(area.x) + area.width, _width);
    const int y1 = std::min<long long>(static_cast<long long>(area.y) + area.height, _height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const std::uint8_t bytes[BytesPerPixel] = {color.r, color.g, color.b, color.a};
    // Only the first row is written pixel by pixel; the rows above it are then copied from it
    // whole.
    std::uint8_t* first = &_pixels[Offset(x0, y0)];
    for (int x = x0; x < x1; ++x)
        std::memcpy(first + std::size_t(x - x0) * BytesPerPixel, bytes, BytesPerPixel);
    const std::size_t spanBytes = std::size_t(x1 - x0) * BytesPerPixel;
    for (int y = y0 + 1; y < y1; ++y)
        std::memcpy(&_pixels[Offset(x0, y)], first, spanBytes);
}

void Image::CopyFrom(const Image& source, const PixelRect& region, int destX, int destY) {
    // Clip in 64-bit so that huge offsets cannot overflow into the image.
    long long sx0 = std::max(region.x, 0), sy0 = std::max(region.y, 0);
    long long sx1 = std::min<long long>(static_cast<long long>(region.x) + region.width, source._width);
    long long sy1 = std::min<long long>(static_cast<long long>(region.y) + region.height, source._height);
    // Adding the shift to a source coordinate gives the destination one, so both images can be
    // clipped in source coordinates. With region.x = 0 and destX = -1 the shift is -1, sx0 rises
    // to 1, and source column 1 lands in column 0.
    const long long shiftX = static_cast<long long>(destX) - region.x;
    const long long shiftY = static_cast<long long>(destY) - region.y;
    sx0 = std::max(sx0, -shiftX);
    sy0 = std::max(sy0, -shiftY);
    sx1 = std::min(sx1, _width - shiftX);
    sy1 = std::min(sy1, _height - shiftY);
    if (sx0 >= sx1 || sy0 >= sy1)
        return;
    const std::size_t spanBytes = std::size_t(sx1 - sx0) * BytesPerPixel;
    const auto copyRow = [&](long long y) {
        // memmove rather than memcpy, because a sideways copy within one image can overlap inside
        // a row.
        std::memmove(&_pixels[Offset(int(sx0 + shiftX), int(y + shiftY))],
                     &source._pixels[source.Offset(int(sx0), int(y))], spanBytes);
    };
    // Within one image, walk rows away from the destination so no source row is overwritten before it is read.
    if (&source == this && shiftY > 0)
        for (long long y = sy1 - 1; y >= sy0; --y)
            copyRow(y);
    else
        for (long long y = sy0; y < sy1; ++y)
            copyRow(y);
}

void Image::FlipVertically() {
    // The middle row of an odd height stays put, and an empty image starts with top at -1, so
    // nothing is swapped.
    for (int top = _height - 1, bottom = 0; bottom < top; ++bottom, --top)
        std::swap_ranges(Row(bottom).begin(), Row(bottom).end(), Row(top).begin());
}

void Image::FlipHorizontally() {
    for (int y = 0; y < _height; ++y) {
        std::uint8_t* row = Row(y).data();
        // Whole 4-byte pixels are swapped, so the channel order inside each one survives the
        // mirroring.
        for (int left = 0, right = _width - 1; left < right; ++left, --right)
            std::swap_ranges(row + left * BytesPerPixel, row + (left + 1) * BytesPerPixel, row + right * BytesPerPixel);
    }
}

} // namespace engine
