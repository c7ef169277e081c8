/*
 * Logs each platform call and gives fixed answers, so nothing is opened, started or vibrated. The
 * queries read neither the machine nor their arguments.
 */
#include "framework/NativePlugins/EditorNativePlugin.h"

#include "engine/core/Log.h"
#include "framework/NativePlugins/PublisherLinks.h"

namespace BrightloomLib {

void EditorNativePlugin::Vibrate(std::int64_t milliseconds) {
    engine::Log::Info("EditorNativePlugin.Vibrate(" + std::to_string(milliseconds) + ")");
}

void EditorNativePlugin::RateThisApp() {
    engine::Log::Info("EditorNativePlugin.RateThisApp");
}

void EditorNativePlugin::OpenAppPage() {
    engine::Log::Info("EditorNativePlugin.OpenAppPage");
}

void EditorNativePlugin::RunOtherApp(const std::string& appId) {
    engine::Log::Info("EditorNativePlugin.RunOtherApp(" + appId + ")");
}

void EditorNativePlugin::ShowOtherApp(const std::string& appId) {
    engine::Log::Info("EditorNativePlugin.ShowOtherApp(" + appId + ")");
}

// Leaves the logging to the overload that takes a name, so the call shows up as one line with the
// default publisher name.
void EditorNativePlugin::ShowPublisherApps() {
    ShowPublisherApps(std::string(PublisherLinks::PublisherName));
}

void EditorNativePlugin::ShowPublisherApps(const std::string& publisherName) {
    engine::Log::Info("EditorNativePlugin.ShowPublisherApps(" + publisherName + ")");
}

// Any list gives 0, in step with IsAppInstalled, which answers false for every id.
unsigned EditorNativePlugin::CountInstalledApps(const std::vector<std::string>& /*appIds*/) {
    engine::Log::Info("EditorNativePlugin.GetCountInstalledApps");
    return 0;
}

bool EditorNativePlugin::IsAppInstalled(const std::string& /*appId*/) {
    engine::Log::Info("EditorNativePlugin.IsAppInstalled");
    return false;
}

std::string EditorNativePlugin::Country() {
    engine::Log::Info("EditorNativePlugin.Country");
    return "US";
}

std::string EditorNativePlugin::Language() {
    engine::Log::Info("EditorNativePlugin.Language");
    return "en";
}

// The disk is not read, so code that branches on the free space takes the same path on every run;
// trying a low-space path means changing this number.
int EditorNativePlugin::FreeSpace() {
    engine::Log::Info("FreeSpace");
    return 1000;
}

} // namespace BrightloomLib
