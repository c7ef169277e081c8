#pragma once

#include "engine/image/Image.h"

#include <cstdint>
#include <string>

namespace gridgami {

// How a save of one drawing ended. On success both files are on disk under FileName; on failure neither file of
// this save is (an earlier pair of the same name may have been replaced and is then gone too), nothing else was
// deleted, and Error says what went wrong and where (the system's reason is in the log line beside it).
struct GallerySaveResult {
    bool Saved = false;
    std::int64_t TimeStamp = 0;
    std::string FileName;
    std::string CaptureFile;
    std::string ThumbFile;
    std::string Error;
};

// One save of the gallery as a self-contained job: it owns the pixels and the folder names, so it may run on a
// worker while the scene that asked for it changes or goes away. Any thread; one save at a time per gallery.
class GallerySave {
public:
    // `capturePath` and `thumbsPath` are folders ending in a separator. Encodes the capture, scales the thumbnail
    // from the same pixels, creates the folders when missing, writes the capture and then the thumbnail (each to a
    // temporary file, flushed and renamed), and only then trims the gallery to its limit, keeping this pair. A
    // thumbnail that cannot be written takes the new capture with it.
    static GallerySaveResult Run(engine::Image capture, std::int64_t timeStamp, const std::string& capturePath,
                                 const std::string& thumbsPath);
};

} // namespace gridgami
