#pragma once

#include "engine/image/Color32.h"
#include "engine/image/PixelRect.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A picture in CPU memory: RGBA32 bytes, rows bottom-up, so pixel (0, 0) is the bottom-left one, as textures
// are addressed. Move-only, because a screen capture is megabytes; Clone() copies on purpose. Not thread-safe
// for writes; any number of threads may read an image nobody writes.
class Image {
public:
    // Larger sides are refused everywhere: decoders report it, constructors throw.
    static constexpr int MaxDimension = 16384;
    static constexpr int BytesPerPixel = 4;

    Image() = default;
    // Throws std::invalid_argument for a negative side or one above MaxDimension.
    Image(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
    // Takes ownership of rgba (bottom-up rows); throws std::invalid_argument unless it holds width * height pixels.
    static Image FromPixels(int width, int height, std::vector<std::uint8_t> rgba);

    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image Clone() const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _width == 0 || _height == 0; }
    std::size_t RowBytes() const { return static_cast<std::size_t>(_width) * BytesPerPixel; }

    // Views stay valid until the image is moved from or assigned to.
    std::span<const std::uint8_t> Pixels() const { return _pixels; }
    std::span<std::uint8_t> Pixels() { return _pixels; }
    std::span<const std::uint8_t> Row(int y) const;
    std::span<std::uint8_t> Row(int y);
    // Leaves the image empty.
    std::vector<std::uint8_t> ReleasePixels();

    // Coordinates outside the image are clamped to the nearest edge pixel; an empty image reads as transparent.
    Color32 GetPixel(int x, int y) const;
    // Writes outside the image are clipped away, as drawing past an edge is.
    void SetPixel(int x, int y, Color32 color);
    void Fill(Color32 color);
    // Fills the part of area that lies inside the image.
    void Fill(const PixelRect& area, Color32 color);

    // Copies region of source to this image with its bottom-left pixel at (destX, destY); whatever falls
    // outside either image is clipped. source may be this image, with overlapping regions.
    void CopyFrom(const Image& source, const PixelRect& region, int destX, int destY);

    void FlipVertically();
    void FlipHorizontally();

    friend bool operator==(const Image&, const Image&) = default;

private:
    Image(int width, int height, std::vector<std::uint8_t> pixels);
    std::size_t Offset(int x, int y) const { return static_cast<std::size_t>(y) * RowBytes() + std::size_t(x) * 4; }

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

} // namespace engine
