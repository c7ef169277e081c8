#pragma once

#include "engine/core/DateTime.h"
#include "engine/image/Image.h"
#include "engine/image/PixelRect.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gridgami {

// The gallery's file format, shared by the save, the gallery page and the gallery migration: the two folders under
// the persistent data folder, the names of their files and the thumbnail made from a capture. Stateless; any thread.
class GalleryHelper {
public:
    static constexpr std::string_view CaptureFolder = "/capture/";
    static constexpr std::string_view ThumbsFolder = "/thumbs/";
    static constexpr std::string_view ScreenshotPath = "screenshot";
    static constexpr std::string_view ImageExtension = ".png";
    static constexpr int ThumbWidth = 200;
    static constexpr int ThumbHeight = 160;
    // 1970-01-01 08:00:00 UTC: time stamps count from here, so they read as the Unix time minus 28 800.
    static const engine::DateTime EpochStart;

    // Whole seconds from EpochStart to now (or to `utc`), truncated toward zero; negative before it.
    static std::int64_t TimeStamp();
    static std::int64_t TimeStamp(engine::DateTime utc);

    // "screenshot" + timeStamp + ".png".
    static std::string FileName(std::string_view timeStamp);
    static std::string FileName(std::int64_t timeStamp) { return FileName(std::to_string(timeStamp)); }
    // The time stamp of a gallery file name, "screenshot" + decimal digits + ".png"; empty for any other name
    // (a negative stamp, a temporary file, a user's own picture), which the gallery then never deletes.
    static std::optional<std::int64_t> TimeStampOf(std::string_view fileName);

    // The persistent data folder followed by CaptureFolder or ThumbsFolder, ending in a separator.
    static std::string CapturePath();
    static std::string ThumbsPath();

    // The capture scaled to ThumbWidth × ThumbHeight with bilinear filtering, aspect ratio not kept. The rows are
    // split over the shared worker pool, which a job of that pool may do as well. Throws std::invalid_argument
    // for an empty capture.
    static engine::Image MakeThumbnail(const engine::Image& capture);
    // Writes the thumbnail of the PNG `bytes` as ThumbsPath() + FileName(timeStamp), creating the folder when
    // missing and replacing a file of that name. False, with the path and the reason logged, when the bytes are
    // not a picture or the file cannot be written. `captureRect` is not needed for the result.
    static bool MakeThumbCapture(const engine::PixelRect& captureRect, std::span<const std::uint8_t> bytes,
                                 std::string_view timeStamp);
};

} // namespace gridgami
