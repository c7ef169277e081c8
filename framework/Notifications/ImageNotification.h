#pragma once

#include "engine/render/Texture.h"
#include "engine/resources/AssetRef.h"
#include "framework/Notifications/NotificationBase.h"

#include <string>

namespace BrightloomLib {

// A news item that advertises another app with a picture: shown in the image popup once the picture is there,
// with a close button and Yes (behind the child lock), which marks it accepted, goes back and opens the store
// page of FreePackage.
class ImageNotification : public NotificationBase {
public:
    std::string FreePackage;
    std::string PaidPackage;
    std::string Prefix;
    std::string BackgroundUrl;
    // None until the picture has been fetched.
    engine::AssetRef<engine::Texture> Background;

    // False, with no popup, while the picture is missing.
    bool Show(NavigationControl& page) override;
};

} // namespace BrightloomLib
