/*
 * Opens libcurl at run time and fills a table of function pointers from it. Load returns either a
 * full table or an empty one with the reason in Error, so callers need a single test.
 */
#include "framework/Notifications/CurlLibrary.h"

#include <dlfcn.h>

namespace BrightloomLib {
namespace {

// Leaves the first missing function's name in `missing`.
template <typename Function>
void Find(void* library, const char* symbol, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(library, symbol));
    if (!function && missing.empty())
        missing = symbol;
}

} // namespace

CurlLibrary CurlLibrary::Load(const char* name) {
    CurlLibrary curl;
    // RTLD_NOW makes an unresolved function fail here rather than in the middle of a download.
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        curl.Error = std::string("libcurl (") + name + ") cannot be loaded: " + (reason ? reason : "unknown reason");
        return curl;
    }
    std::string missing;
    Find(library, "curl_global_init", curl.GlobalInit, missing);
    Find(library, "curl_easy_init", curl.EasyInit, missing);
    Find(library, "curl_easy_cleanup", curl.EasyCleanup, missing);
    Find(library, "curl_easy_setopt", curl.EasySetopt, missing);
    Find(library, "curl_easy_perform", curl.EasyPerform, missing);
    Find(library, "curl_easy_strerror", curl.EasyStrerror, missing);
    if (!missing.empty()) {
        // The reset drops the pointers that were found, and has to come before Error is set or it
        // would wipe the reason.
        curl = CurlLibrary();
        curl.Error = std::string(name) + " is not libcurl: it has no " + missing;
    }
    return curl;
}

const CurlLibrary& CurlLibrary::Shared() {
    // Initialised once even when threads race; a failed load is remembered and not tried again.
    static const CurlLibrary curl = Load(GRIDGAMI_CURL_LIBRARY);
    return curl;
}

} // namespace BrightloomLib
