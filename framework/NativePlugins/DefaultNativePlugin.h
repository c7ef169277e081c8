#pragma once

#include "framework/NativePlugins/INativePlugin.h"

namespace BrightloomLib {

// For platforms without a bridge: does nothing and answers as an English-speaking US device with no other app
// installed. FreeSpace has no answer here and throws std::logic_error.
class DefaultNativePlugin : public INativePlugin {
public:
    void Vibrate(std::int64_t milliseconds) override;
    void RateThisApp() override {}
    void OpenAppPage() override {}
    void RunOtherApp(const std::string& /*appId*/) override {}
    void ShowOtherApp(const std::string& /*appId*/) override {}
    void ShowPublisherApps() override {}
    void ShowPublisherApps(const std::string& /*publisherName*/) override {}
    unsigned CountInstalledApps(const std::vector<std::string>& /*appIds*/) override { return 0; }
    bool IsAppInstalled(const std::string& /*appId*/) override { return false; }
    std::string Country() override { return "US"; }
    std::string Language() override { return "en"; }
    int FreeSpace() override;
    bool CanOpenStorePages() override { return false; }
};

} // namespace BrightloomLib
