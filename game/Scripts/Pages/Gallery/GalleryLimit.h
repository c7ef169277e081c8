#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gridgami {

// Keeps the gallery within its size once a new drawing is on disk. Any thread; the folders are touched by one
// save at a time.
class GalleryLimit {
public:
    static constexpr std::size_t ScreenshotsLimit = 200;

    // Deletes whole pairs (the thumbnail, then the capture), oldest time stamp first, until neither folder holds
    // more than `limit` gallery files; a file missing its partner goes as a pair of one. The pair named
    // `keptFileName` (the one just saved) and files not named as the gallery names them are never deleted, nor
    // counted. A missing folder holds nothing. A delete that fails is logged and ends the trimming, so a folder
    // the game cannot change costs no more than it must. Returns how many files were deleted.
    static std::size_t Check(const std::string& captureFolder, const std::string& thumbsFolder,
                             std::string_view keptFileName, std::size_t limit = ScreenshotsLimit);
};

} // namespace gridgami
