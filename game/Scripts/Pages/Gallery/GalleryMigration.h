#pragma once

#include "engine/image/PixelRect.h"

#include <string>
#include <vector>

namespace gridgami {

// Thumbnails for captures that have none: those an older version saved without its thumbnail folder, and those
// a run that ended midway had not reached yet. Only files named as the gallery names them are taken; any other
// name is logged and left alone. Nothing is moved or deleted.
class GalleryMigration {
public:
    static constexpr float SecondsBetweenFiles = 1;

    // The captures (full paths, by name) of `captureFolder` without a file of the same name in `thumbsFolder`.
    // Main thread (it logs the names it skips).
    static std::vector<std::string> MissingThumbnails(const std::string& captureFolder,
                                                      const std::string& thumbsFolder);
    // Writes the thumbnail of one capture into the game's thumbnail folder; false (logged) when it cannot be
    // read or made. `screen` is the screen's rectangle, as the thumbnail routine takes it. Any thread.
    static bool MakeThumbnail(const std::string& capturePath, const engine::PixelRect& screen);
};

} // namespace gridgami
