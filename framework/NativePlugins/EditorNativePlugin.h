#pragma once

#include "framework/NativePlugins/INativePlugin.h"

namespace BrightloomLib {

// Writes one line to the log for every call and answers as DefaultNativePlugin does, with 1000 MB free; chosen
// with --log-platform-calls, so a run shows what the app would ask of the platform without leaving it.
class EditorNativePlugin : public INativePlugin {
public:
    void Vibrate(std::int64_t milliseconds) override;
    void RateThisApp() override;
    void OpenAppPage() override;
    void RunOtherApp(const std::string& appId) override;
    void ShowOtherApp(const std::string& appId) override;
    void ShowPublisherApps() override;
    void ShowPublisherApps(const std::string& publisherName) override;
    unsigned CountInstalledApps(const std::vector<std::string>& appIds) override;
    bool IsAppInstalled(const std::string& appId) override;
    std::string Country() override;
    std::string Language() override;
    int FreeSpace() override;
    // Every call is logged, so the links that lead to them are worth showing.
    bool CanOpenStorePages() override { return true; }
};

} // namespace BrightloomLib
