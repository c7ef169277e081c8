#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BrightloomLib {

// Downloads one document from the net with libcurl: https only, plain http only to a loopback address (a server
// on this machine, for tests), no redirects, no proxy from the environment for loopback, a total time limit and
// a size limit that ends the transfer as soon as it is passed. Blocking; call it on a worker thread. Any thread.
class HttpDownload {
public:
    struct Limits {
        long TimeoutMilliseconds = 5000;
        std::size_t MaxBytes = 256 * 1024;
    };
    struct Result {
        std::vector<std::uint8_t> Body;
        // Empty on success, otherwise why the download failed.
        std::string Error;
        bool Ok() const { return Error.empty(); }
    };

    // Sets up libcurl and its TLS library once per process. Called on the main thread before the first download
    // is handed to a worker, so the TLS library's exit handler runs after the worker threads have ended and
    // nothing of theirs is left behind; Get calls it too.
    static void Prepare();
    // Empty when `url` may be downloaded, otherwise why not.
    static std::string RefusalReason(std::string_view url);
    // Setting `*cancel` ends a running download within about a second, as a failure.
    static Result Get(const std::string& url, const Limits& limits,
                      const std::shared_ptr<const std::atomic<bool>>& cancel = nullptr);
};

} // namespace BrightloomLib
