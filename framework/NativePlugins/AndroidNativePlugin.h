#pragma once

#include "framework/NativePlugins/INativePlugin.h"
#include "framework/NativePlugins/JavaBridge.h"

#include <map>
#include <memory>
#include <string>

namespace BrightloomLib {

// Calls the Android host activity through the Java bridge. Without a current activity every operation that needs
// it does nothing and answers 0, false or an empty string; bridge errors reach the caller. Store pages open in
// the store of the current build (EntryPointBase::Current->BuildName); a build not in the map opens nothing and
// says so. Main thread only.
class AndroidNativePlugin : public INativePlugin {
public:
    // The engine's player class on the Java side and its static field holding the host activity.
    static constexpr std::string_view PlayerClass = "org/gridgami/engine/GridgamiPlayer";
    static constexpr std::string_view ActivityClass = "android/app/Activity";

    // Looks up the current activity at once; a bridge failure propagates.
    explicit AndroidNativePlugin(std::shared_ptr<JavaBridge> bridge);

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
    bool CanOpenStorePages() override { return _currentActivity != nullptr; }

private:
    void OpenInStore(const std::string& appId);

    std::shared_ptr<JavaBridge> _bridge;
    std::shared_ptr<JavaObject> _currentActivity;
    std::map<std::string, std::string, std::less<>> _buildStoreMap;
};

} // namespace BrightloomLib
