#pragma once

#include <string_view>

namespace engine {

// Which addresses the app may hand to the desktop's handler: web pages only, so a link in downloaded data can
// never open a local file or start another program's scheme handler. Pure; any thread.
class UrlPolicy {
public:
    // Empty when `url` may be opened, otherwise why not. Accepted: "http://" or "https://" (scheme in any case)
    // followed by a host, with no spaces or control characters anywhere.
    static std::string_view RefusalReason(std::string_view url);
};

} // namespace engine
