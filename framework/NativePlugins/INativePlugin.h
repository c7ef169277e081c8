#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace BrightloomLib {

// What the app asks of the platform it runs on: store pages, other apps, vibration and device facts. Callers
// never keep a plugin: each time they need one they ask a new NativePluginFactory. Main thread only.
class INativePlugin {
public:
    virtual ~INativePlugin() = default;

    virtual void Vibrate(std::int64_t milliseconds) = 0;
    // This app's own store page, for rating it or for reading about it.
    virtual void RateThisApp() = 0;
    virtual void OpenAppPage() = 0;
    virtual void RunOtherApp(const std::string& appId) = 0;
    virtual void ShowOtherApp(const std::string& appId) = 0;
    virtual void ShowPublisherApps() = 0;
    virtual void ShowPublisherApps(const std::string& publisherName) = 0;
    virtual unsigned CountInstalledApps(const std::vector<std::string>& appIds) = 0;
    virtual bool IsAppInstalled(const std::string& appId) = 0;
    virtual std::string Country() = 0;
    virtual std::string Language() = 0;
    // Free space in the app's data folder, in whole megabytes.
    virtual int FreeSpace() = 0;
    // Whether the store pages above lead anywhere in this build: links out of the app are offered only then.
    virtual bool CanOpenStorePages() = 0;
};

} // namespace BrightloomLib
