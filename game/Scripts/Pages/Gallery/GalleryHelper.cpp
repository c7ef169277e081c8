/*
 * Turns a save time into a gallery file name and back, and makes a thumbnail file from the PNG
 * bytes of a capture. TimeStamp gives the number, FileName puts it between the prefix and the
 * extension, and TimeStampOf takes it out again. MakeThumbCapture decodes, scales and encodes the
 * picture, then writes it in the thumbnail folder under the name FileName gives, so a capture and
 * its thumbnail can be matched by name alone.
 */
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"

#include "engine/core/Log.h"
#include "engine/image/ImageResize.h"
#include "engine/image/PngCodec.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/FileSystem.h"

#include <charconv>
#include <cmath>

namespace gridgami {

const engine::DateTime GalleryHelper::EpochStart(1970, 1, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc);

std::int64_t GalleryHelper::TimeStamp() {
    return TimeStamp(engine::DateTime::UtcNow());
}

// Truncation drops the fraction on either side of EpochStart: 1.9 seconds after it gives 1, and
// 1.5 seconds before it gives -1.
std::int64_t GalleryHelper::TimeStamp(engine::DateTime utc) {
    // Through seconds as a double, truncated, as the stored names have always been made.
    return static_cast<std::int64_t>(std::trunc((utc - EpochStart).TotalSeconds()));
}

std::string GalleryHelper::FileName(std::string_view timeStamp) {
    return std::string(ScreenshotPath) + std::string(timeStamp) + std::string(ImageExtension);
}

std::optional<std::int64_t> GalleryHelper::TimeStampOf(std::string_view fileName) {
    // The prefix holds no dot, so it cannot overlap the extension; a name that passes both tests
    // is long enough for the subtraction below not to wrap. "screenshot.png" passes with no digits
    // left and is refused by the next test.
    if (!fileName.starts_with(ScreenshotPath) || !fileName.ends_with(ImageExtension))
        return std::nullopt;
    const std::string_view digits =
        fileName.substr(ScreenshotPath.size(), fileName.size() - ScreenshotPath.size() - ImageExtension.size());
    // std::from_chars would accept a leading minus, so the characters are checked first.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits alone can still overflow: a number above 9223372036854775807 sets the error and the
    // name is refused.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::string GalleryHelper::CapturePath() {
    return engine::DataPaths::PersistentDataPath() + std::string(CaptureFolder);
}

std::string GalleryHelper::ThumbsPath() {
    return engine::DataPaths::PersistentDataPath() + std::string(ThumbsFolder);
}

engine::Image GalleryHelper::MakeThumbnail(const engine::Image& capture) {
    return engine::ImageResize::BilinearThreaded(capture, ThumbWidth, ThumbHeight);
}

bool GalleryHelper::MakeThumbCapture(const engine::PixelRect&, std::span<const std::uint8_t> bytes,
                                     std::string_view timeStamp) {
    const std::string folder = ThumbsPath();
    const std::string path = folder + FileName(timeStamp);
    engine::DecodeResult capture = engine::PngCodec::Decode(bytes);
    // Decoding and encoding both finish before the disk is touched, so a failure in either leaves
    // an existing thumbnail as it was.
    if (!capture) {
        engine::Log::Error("GalleryHelper: cannot make the thumbnail '" + path + "': " + capture.Error());
        return false;
    }
    engine::EncodeResult png = engine::PngCodec::Encode(MakeThumbnail(capture.Value()));
    if (!png) {
        engine::Log::Error("GalleryHelper: cannot make the thumbnail '" + path + "': " + png.Error());
        return false;
    }
    return engine::FileSystem::CreateDirectory(folder) && engine::FileSystem::WriteAllBytes(path, png.Value());
}

} // namespace gridgami
