#pragma once

#include "engine/image/Image.h"
#include "engine/image/Result.h"

#include <atomic>
#include <memory>
#include <string>

namespace BrightloomLib {

// A picture from the net: downloaded as HttpDownload allows (at most MaxBytes) and decoded. Blocking; for a
// worker thread. Any thread.
class WebImage {
public:
    static constexpr std::size_t MaxBytes = 4 * 1024 * 1024;

    static engine::DecodeResult Fetch(const std::string& url, long timeoutMilliseconds,
                                      const std::shared_ptr<const std::atomic<bool>>& cancel);
};

} // namespace BrightloomLib
