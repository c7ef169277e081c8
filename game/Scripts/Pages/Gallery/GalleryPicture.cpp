/*
 * Turns the path of one gallery PNG into pixels through a chain of checks, each of which ends the
 * read with its own reason. The file is read whole up to a size limit, its signature and header
 * size are tested, and only then is the costly decode run.
 */
#include "game/Scripts/Pages/Gallery/GalleryPicture.h"

#include "engine/image/ImageDecoder.h"
#include "engine/image/PngCodec.h"
#include "engine/storage/FileSystem.h"
#include "game/Scripts/Pages/Gallery/GalleryThumbs.h"

#include <cstdint>
#include <span>

namespace gridgami {
namespace {

// A capture of the largest screen is a few megabytes; anything far beyond is not one of ours.
constexpr std::size_t ReadLimit = 64u << 20;

} // namespace

engine::DecodeResult GalleryPicture::Read(const std::string& path) {
    std::string reason;
    const std::optional<std::string> text = engine::FileSystem::ReadText(path, ReadLimit, reason);
    if (!text)
        return engine::DecodeResult::Failure("cannot read '" + path + "': " + reason);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
    // The signature comes first because GetPNGTextureSize checks only the length and would take a
    // size from the bytes of another format.
    if (engine::ImageDecoder::Sniff(bytes) != engine::ImageFormat::Png)
        return engine::DecodeResult::Failure("'" + path + "' is not a PNG picture");
    const engine::Vector2 size = GalleryThumbs::GetPNGTextureSize(bytes);
    if (size.x <= 0 || size.y <= 0)
        return engine::DecodeResult::Failure("'" + path + "' has no picture size in its header");
    engine::DecodeResult picture = engine::PngCodec::Decode(bytes);
    if (!picture)
        return engine::DecodeResult::Failure("cannot decode '" + path + "': " + picture.Error());
    return picture;
}

} // namespace gridgami
