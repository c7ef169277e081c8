// The news document comes from a server: any bytes must give a list (maybe empty) of well-formed notifications,
// never an exception, and each notification must be the kind its "type" names.
#include "engine/core/Log.h"
#include "framework/Notifications/ImageNotification.h"
#include "framework/Notifications/NewsDocument.h"
#include "framework/Notifications/TextNotification.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool muted = (engine::Log::SetStandardErrorEnabled(false), true);
    (void)muted;
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    for (const auto& notification : BrightloomLib::NewsDocument::Read(json)) {
        if (!notification)
            std::abort();
        const bool text = dynamic_cast<const BrightloomLib::TextNotification*>(notification.get()) != nullptr;
        const bool image = dynamic_cast<const BrightloomLib::ImageNotification*>(notification.get()) != nullptr;
        if (!(notification->Type == "text" && text) && !(notification->Type == "image" && image))
            std::abort();
    }
    return 0;
}
