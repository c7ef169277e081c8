/*
 * Turns one captured image into a pair of PNG files with the same name, one in each folder. The
 * steps run from harmless to destructive: names, encoding, writing, and trimming the gallery last.
 * A step that fails returns at once with the names already filled in, so the caller can still tell
 * which drawing was meant.
 */
#include "game/Scripts/Pages/Gallery/GallerySave.h"

#include "engine/image/PngCodec.h"
#include "engine/storage/FileSystem.h"
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"
#include "game/Scripts/Pages/Gallery/GalleryLimit.h"

namespace gridgami {
namespace {

GallerySaveResult Failed(GallerySaveResult result, std::string error) {
    result.Error = std::move(error);
    return result;
}

} // namespace

GallerySaveResult GallerySave::Run(engine::Image capture, std::int64_t timeStamp, const std::string& capturePath,
                                   const std::string& thumbsPath) {
    GallerySaveResult result;
    result.TimeStamp = timeStamp;
    result.FileName = GalleryHelper::FileName(timeStamp);
    result.CaptureFile = capturePath + result.FileName;
    result.ThumbFile = thumbsPath + result.FileName;
    if (capture.IsEmpty())
        return Failed(std::move(result), "there is nothing to capture for '" + result.CaptureFile + "'");

    // Both pictures are encoded before anything is written, so an encoding failure leaves the disk
    // as it was.
    engine::EncodeResult capturePng = engine::PngCodec::Encode(capture);
    if (!capturePng)
        return Failed(std::move(result), "cannot encode '" + result.CaptureFile + "': " + capturePng.Error());
    engine::EncodeResult thumbPng = engine::PngCodec::Encode(GalleryHelper::MakeThumbnail(capture));
    if (!thumbPng)
        return Failed(std::move(result), "cannot encode '" + result.ThumbFile + "': " + thumbPng.Error());

    if (!engine::FileSystem::CreateDirectory(capturePath) ||
        !engine::FileSystem::WriteAllBytes(result.CaptureFile, capturePng.Value()))
        return Failed(std::move(result), "cannot write '" + result.CaptureFile + "'");
    if (!engine::FileSystem::CreateDirectory(thumbsPath) ||
        !engine::FileSystem::WriteAllBytes(result.ThumbFile, thumbPng.Value())) {
        // A capture without its thumbnail is never listed by the gallery, so it would only take space; and an
        // older thumbnail of this name would now stand for a capture that is gone.
        engine::FileSystem::Delete(result.CaptureFile);
        // The thumbnail still there may come from an earlier save of the same name, whose capture
        // was replaced above.
        if (engine::FileSystem::Exists(result.ThumbFile))
            engine::FileSystem::Delete(result.ThumbFile);
        return Failed(std::move(result), "cannot write '" + result.ThumbFile + "'");
    }
    // Reached only with both files written, so a failed save never costs an older drawing its
    // place.
    GalleryLimit::Check(capturePath, thumbsPath, result.FileName);
    result.Saved = true;
    return result;
}

} // namespace gridgami
