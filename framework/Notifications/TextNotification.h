#pragma once

#include "framework/Notifications/NotificationBase.h"

#include <string>

namespace BrightloomLib {

// A news item shown in the text popup: Cancel goes back, OK (behind the child lock) marks it accepted, goes back
// and opens OkAction when that is a web address.
class TextNotification : public NotificationBase {
public:
    std::string Title;
    std::string Text;
    std::string OkText;
    std::string OkAction;
    std::string CancelText;

    bool Show(NavigationControl& page) override;
};

} // namespace BrightloomLib
