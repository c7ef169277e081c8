/*
 * Holds a texture's pixels, which are either there from the start or arrive through a future. The
 * const Pixels() is the one place that waits for that future; the methods that read or edit pixels
 * go through it, while those that replace the whole image drop the future instead. Edits leave the
 * revision alone until Apply is called, which LoadImage does itself. The cached opacity answer is
 * tied to that revision.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/image/JpegCodec.h"
#include "engine/image/PngCodec.h"
#include "engine/render/PixelRects.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

// Throws before the result is assigned, so a failed SetImage or Resize leaves the current pixels,
// and any still promised, as they were.
Image CheckedImage(Image image) {
    if (image.IsEmpty())
        throw std::invalid_argument("a texture needs at least one pixel");
    return image;
}

// JPEG data starts with the marker FF D8, followed by the FF of the next marker. The size is
// tested first so that shorter input is not indexed.
bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

} // namespace

Texture::Texture(int width, int height, PixelFormat format)
    : _image(CheckedImage(Image(width, height))), _format(format) {}

Texture::Texture(Image image, PixelFormat format) : _image(CheckedImage(std::move(image))), _format(format) {}

Texture::Texture(PixelSize size, std::future<DecodeResult> pixels, PixelFormat format)
    : _pending(std::move(pixels)), _pendingSize(size), _format(format) {
    if (size.width < 1 || size.height < 1 || size.width > Image::MaxDimension || size.height > Image::MaxDimension)
        throw std::invalid_argument("a texture of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                                    " pixels");
}

const Image& Texture::Pixels() const {
    if (!_pending.valid())
        return _image;
    std::string failure;
    try {
        // get() leaves the future invalid even when it throws, so this path runs once, and Width
        // and Height answer from _image afterwards.
        DecodeResult decoded = _pending.get();
        if (!decoded)
            failure = decoded.Error();
        else if (decoded.Value().Width() != _pendingSize.width || decoded.Value().Height() != _pendingSize.height)
            failure = "the picture is " + std::to_string(decoded.Value().Width()) + " x " +
                      std::to_string(decoded.Value().Height()) + " pixels, not the " +
                      std::to_string(_pendingSize.width) + " x " + std::to_string(_pendingSize.height) + " promised";
        else
            _image = std::move(decoded).Value();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        Log::Error("Texture '" + _name + "': cannot load the image: " + failure);
        _image = Image(_pendingSize.width, _pendingSize.height);
        _pixelsFailed = true;
    }
    return _image;
}

bool Texture::IsOpaque() const {
    // _opaqueRevision starts at 0 and _revision at 1, so the first call always scans.
    if (_opaqueRevision != _revision) {
        // Pixels() has to come before _pixelsFailed is read, since the wait inside it is what sets
        // that flag.
        const std::span<const std::uint8_t> bytes = Pixels().Pixels();
        bool opaque = !_pixelsFailed;
        // Index 3 is the alpha byte of the first four-byte pixel; the scan stops at the first
        // alpha below 255.
        for (std::size_t i = 3; opaque && i < bytes.size(); i += 4)
            opaque = bytes[i] == 255;
        _opaque = opaque;
        _opaqueRevision = _revision;
    }
    return _opaque;
}

Image& Texture::Pixels() {
    return const_cast<Image&>(std::as_const(*this).Pixels());
}

void Texture::DropPending() {
    _pending = {};
    _pixelsFailed = false;
}

std::vector<Color32> Texture::GetPixels() const {
    std::vector<Color32> pixels(static_cast<std::size_t>(Width()) * Height());
    std::memcpy(pixels.data(), Pixels().Pixels().data(), Pixels().Pixels().size());
    return pixels;
}

void Texture::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != static_cast<std::size_t>(Width()) * Height())
        throw std::invalid_argument("texture '" + _name + "' is " + std::to_string(Width()) + " x " +
                                    std::to_string(Height()) + " pixels, given " + std::to_string(pixels.size()));
    std::memcpy(Pixels().Pixels().data(), pixels.data(), Pixels().Pixels().size());
}

void Texture::SetImage(Image image) {
    // The future is dropped only after the new image is in place; left valid, it would overwrite
    // that image at the next use of the pixels.
    _image = CheckedImage(std::move(image));
    DropPending();
}

bool Texture::ReadPixels(const PixelRect& source, int destX, int destY) {
    RenderDevice* device = RenderDevice::Current();
    if (!device) {
        Log::Error("Texture '" + _name + "': ReadPixels without a render device");
        return false;
    }
    const PixelRect onScreen = Intersection(source, {0, 0, device->Width(), device->Height()});
    if (IsEmpty(onScreen)) {
        Log::Error("Texture '" + _name + "': ReadPixels rectangle lies outside the " + std::to_string(device->Width()) +
                   " x " + std::to_string(device->Height()) + " screen");
        return false;
    }
    const Image read = device->ReadPixels(onScreen);
    // The destination moves by as much as the screen edge cut off. With source.x -10 and destX 0,
    // onScreen.x is 0 and the copy starts at column 10.
    Pixels().CopyFrom(read, {0, 0, read.Width(), read.Height()}, destX + (onScreen.x - source.x),
                      destY + (onScreen.y - source.y));
    return true;
}

void Texture::Resize(int width, int height) {
    _image = CheckedImage(Image(width, height));
    DropPending();
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes) {
    const bool jpeg = LooksLikeJpeg(bytes);
    DecodeResult decoded = jpeg ? JpegCodec::Decode(bytes) : PngCodec::Decode(bytes);
    if (!decoded) {
        Log::Error("Texture '" + _name + "': cannot load the image: " + decoded.Error());
        return false;
    }
    if (decoded.Value().IsEmpty()) {
        Log::Error("Texture '" + _name + "': cannot load the image: it has no pixels");
        return false;
    }
    _image = std::move(decoded).Value();
    DropPending();
    _format = jpeg ? PixelFormat::RGB24 : PixelFormat::RGBA32;
    Apply();
    return true;
}

EncodeResult Texture::EncodeToPNG() const {
    return PngCodec::Encode(Pixels());
}

} // namespace engine
