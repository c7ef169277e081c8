/*
 * Downloads a picture and decodes it in one blocking call, turning a failure of either step into a
 * failed DecodeResult, so the caller has one result to check.
 */
#include "framework/Notifications/WebImage.h"

#include "engine/image/ImageDecoder.h"
#include "framework/Notifications/HttpDownload.h"

namespace BrightloomLib {

engine::DecodeResult WebImage::Fetch(const std::string& url, long timeoutMilliseconds,
                                     const std::shared_ptr<const std::atomic<bool>>& cancel) {
    HttpDownload::Result download = HttpDownload::Get(url, {timeoutMilliseconds, MaxBytes}, cancel);
    if (!download.Ok())
        return engine::DecodeResult::Failure(download.Error);
    engine::DecodeResult decoded = engine::ImageDecoder::Decode(download.Body);
    // The prefix tells undecodable content from a failed download in the log.
    if (!decoded.Ok())
        return engine::DecodeResult::Failure("not a picture: " + decoded.Error());
    return decoded;
}

} // namespace BrightloomLib
