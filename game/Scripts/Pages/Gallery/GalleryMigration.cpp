/*
 * Finds captures that have no thumbnail and makes one for a given capture. Each path from
 * MissingThumbnails can be handed to MakeThumbnail, which reads the file and passes its bytes to
 * GalleryHelper::MakeThumbCapture. A capture drops out of the next listing once its thumbnail
 * exists, so the work can stop and resume without a saved position.
 */
#include "game/Scripts/Pages/Gallery/GalleryMigration.h"

#include "engine/core/Log.h"
#include "engine/image/PixelRect.h"
#include "engine/storage/FileSystem.h"
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace gridgami {

std::vector<std::string> GalleryMigration::MissingThumbnails(const std::string& captureFolder,
                                                             const std::string& thumbsFolder) {
    std::vector<std::string> missing;
    if (!engine::FileSystem::DirectoryExists(captureFolder))
        return missing;
    for (const std::string& capture : engine::FileSystem::ListFiles(captureFolder, "*.png")) {
        const std::string name = std::filesystem::path(capture).filename().string();
        if (!GalleryHelper::TimeStampOf(name)) {
            engine::Log::Warning("GalleryMigration: '" + capture + "' is not named as a drawing; it is left alone");
            continue;
        }
        // MakeThumbnail writes to GalleryHelper::ThumbsPath(), so a capture leaves this list only
        // if thumbsFolder is that same folder.
        if (!engine::FileSystem::Exists(std::filesystem::path(thumbsFolder) / name))
            missing.push_back(capture);
    }
    std::sort(missing.begin(), missing.end());
    return missing;
}

bool GalleryMigration::MakeThumbnail(const std::string& capturePath, const engine::PixelRect& screen) {
    const std::string name = std::filesystem::path(capturePath).filename().string();
    // This must come before the substr below, whose length would wrap for a name shorter than the
    // prefix and extension.
    if (!GalleryHelper::TimeStampOf(name))
        return false;
    // The digits as written, so the thumbnail gets the capture's own name even with leading zeros.
    const std::string digits =
        name.substr(GalleryHelper::ScreenshotPath.size(),
                    name.size() - GalleryHelper::ScreenshotPath.size() - GalleryHelper::ImageExtension.size());
    const std::optional<std::vector<std::uint8_t>> bytes = engine::FileSystem::ReadAllBytes(capturePath);
    // An unreadable capture gives no bytes, and the && returns false before they are dereferenced.
    return bytes && GalleryHelper::MakeThumbCapture(screen, *bytes, digits);
}

} // namespace gridgami
