#pragma once

#include "framework/Notifications/NotificationBase.h"

#include <memory>
#include <string_view>
#include <vector>

namespace BrightloomLib {

// Reads the news document: {"notifications": [notification, ...]}, each notification {"id", "type", "data"}
// with "type" "text" or "image" (docs/news.md). Every key is type-checked; a notification that is not one, or of
// another type, is left out with one log line, and a document that is not one gives nothing with one log line.
// Any thread for the reading; the notifications it makes are then handed to the main thread.
class NewsDocument {
public:
    static std::vector<std::shared_ptr<NotificationBase>> Read(std::string_view json);
};

} // namespace BrightloomLib
