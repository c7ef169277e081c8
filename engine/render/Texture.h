#pragma once

#include "engine/core/Object.h"
#include "engine/image/Color32.h"
#include "engine/image/Image.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/PixelRect.h"
#include "engine/image/Result.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

// A picture that quads are drawn with: CPU pixels (an Image, rows bottom-up) plus sampling settings. Changes to
// the pixels reach the screen after Apply(): the render device uploads them at the first draw that follows, so
// pixels set between Apply and that draw go up too. Wrap mode and mip-map bias are kept as settings only; the
// software renderer clamps and has no mip-maps. An asset: refer to it through Ref<Texture>. Main thread only.
class Texture : public Object {
public:
    static constexpr std::string_view AssetTypeName = "Texture";

    // Throws std::invalid_argument for a side below 1 or above Image::MaxDimension. Pixels start transparent.
    Texture(int width, int height, PixelFormat format = PixelFormat::RGBA32);
    // Takes the pixels of a non-empty image (throws std::invalid_argument for an empty one); they count as
    // applied, so the texture can be drawn at once.
    explicit Texture(Image image, PixelFormat format = PixelFormat::RGBA32);
    // A texture of `size` (each side at least 1, else std::invalid_argument) whose pixels are still being made
    // elsewhere, e.g. decoded on the worker pool: the first use of the pixels (its first draw, GetImage, GetPixel,
    // ...) waits for them, and only for them. When they fail, or come at another size, that first use logs why
    // once, naming the texture, and the texture stays transparent and is not drawn.
    Texture(PixelSize size, std::future<DecodeResult> pixels, PixelFormat format = PixelFormat::RGBA32);

    int Width() const { return _pending.valid() ? _pendingSize.width : _image.Width(); }
    int Height() const { return _pending.valid() ? _pendingSize.height : _image.Height(); }
    // Whether the pixels a constructor was promised have not been waited for yet.
    bool PixelsPending() const { return _pending.valid(); }
    // Whether the first use of the pixels would not wait: none were promised, or they have arrived. Does not wait.
    bool PixelsReady() const {
        return !_pending.valid() || _pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // Whether the promised pixels failed (after the wait for them).
    bool PixelsFailed() const { return _pixelsFailed; }
    // Whether every pixel has alpha 255 (false for failed pixels); looked at once per revision, and waits for
    // promised pixels.
    bool IsOpaque() const;
    PixelFormat Format() const { return _format; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode filter) { _filter = filter; }
    TextureWrapMode WrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode wrapMode) { _wrapMode = wrapMode; }
    float MipMapBias() const { return _mipMapBias; }
    void SetMipMapBias(float bias) { _mipMapBias = bias; }

    // The CPU pixels; valid until the next Resize, LoadImage or SetImage.
    const Image& GetImage() const { return Pixels(); }
    Color32 GetPixel(int x, int y) const { return Pixels().GetPixel(x, y); }
    void SetPixel(int x, int y, Color32 color) { Pixels().SetPixel(x, y, color); }
    // Row after row from the bottom.
    std::vector<Color32> GetPixels() const;
    // Throws std::invalid_argument unless pixels holds exactly Width() * Height() colours.
    void SetPixels(std::span<const Color32> pixels);
    // Replaces size and pixels with a non-empty image (throws std::invalid_argument for an empty one).
    void SetImage(Image image);

    // Copies `source` of the frame just rendered by the current render device (bottom-left origin) into the
    // CPU pixels with its bottom-left corner at (destX, destY); parts outside the screen or the texture are
    // left out. Returns false, with an error logged and nothing changed, when there is no device or nothing
    // of the rectangle is on screen. Call Apply() to show the result.
    bool ReadPixels(const PixelRect& source, int destX, int destY);

    // Marks the CPU pixels for upload at the next draw.
    void Apply() { ++_revision; }
    // Changes on every Apply; the render device re-uploads when it differs from what it holds.
    std::uint64_t Revision() const { return _revision; }

    // New size, all pixels transparent; throws std::invalid_argument as the constructor does.
    void Resize(int width, int height);
    // Decodes PNG or JPEG bytes into this texture (size from the picture) and applies them. On bad data it
    // returns false, logs why (naming the texture), and keeps the current pixels.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    EncodeResult EncodeToPNG() const;

private:
    // The pixels, once any promised ones have arrived.
    const Image& Pixels() const;
    Image& Pixels();
    void DropPending();

    // Filled in from _pending by the first use of the pixels, which may be a const one.
    mutable Image _image;
    mutable std::future<DecodeResult> _pending;
    PixelSize _pendingSize;
    mutable bool _pixelsFailed = false;
    mutable std::uint64_t _opaqueRevision = 0;
    mutable bool _opaque = false;
    PixelFormat _format;
    FilterMode _filter = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    float _mipMapBias = 0.f;
    std::string _name;
    std::uint64_t _revision = 1;
};

} // namespace engine
