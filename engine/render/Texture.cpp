#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/image/JpegCodec.h"
#include "engine/image/PngCodec.h"
#include "engine/render/PixelRects.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

Image CheckedImage(Image image) {
    if (image.IsEmpty())
        throw std::invalid_argument("a texture needs at least one pixel");
    return image;
}

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

} // namespace

Texture::Texture(int width, int height, PixelFormat format)
    : _image(CheckedImage(Image(width, height))), _format(format) {}

Texture::Texture(Image image, PixelFormat format) : _image(CheckedImage(std::move(image))), _format(format) {}

std::vector<Color32> Texture::GetPixels() const {
    std::vector<Color32> pixels(static_cast<std::size_t>(Width()) * Height());
    std::memcpy(pixels.data(), _image.Pixels().data(), _image.Pixels().size());
    return pixels;
}

void Texture::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != static_cast<std::size_t>(Width()) * Height())
        throw std::invalid_argument("texture '" + _name + "' is " + std::to_string(Width()) + " x " +
                                    std::to_string(Height()) + " pixels, given " + std::to_string(pixels.size()));
    std::memcpy(_image.Pixels().data(), pixels.data(), _image.Pixels().size());
}

void Texture::SetImage(Image image) {
    _image = CheckedImage(std::move(image));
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
    _image.CopyFrom(read, {0, 0, read.Width(), read.Height()}, destX + (onScreen.x - source.x),
                    destY + (onScreen.y - source.y));
    return true;
}

void Texture::Resize(int width, int height) {
    _image = CheckedImage(Image(width, height));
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
    _format = jpeg ? PixelFormat::RGB24 : PixelFormat::RGBA32;
    Apply();
    return true;
}

EncodeResult Texture::EncodeToPNG() const {
    return PngCodec::Encode(_image);
}

} // namespace engine
