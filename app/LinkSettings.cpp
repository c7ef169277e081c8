/*
 * Copies the parent's choices into static settings of the framework on construction and clears
 * them on destruction, so the object must live as long as the run that reads them.
 */
#include "app/LinkSettings.h"

#include "framework/MoreGames/AppData.h"
#include "framework/NativePlugins/DesktopNativePlugin.h"
#include "framework/NativePlugins/NativePluginFactory.h"
#include "framework/Notifications/NewsHelper.h"

namespace gridgami::app {

LinkSettings::LinkSettings(const ParentConfig& config, bool logPlatformCalls) {
    BrightloomLib::AppData::SetStoreAddressTemplate(BrightloomLib::DesktopNativePlugin::StoreName, config.StoreUrl);
    BrightloomLib::NewsHelper::ConfiguredNewsUrl = config.NewsUrl;
    BrightloomLib::NativePluginFactory::LogPlatformCalls = logPlatformCalls;
}

// Sets fixed defaults rather than what stood there before, so of two overlapping objects the first
// to go clears the settings of both.
LinkSettings::~LinkSettings() {
    BrightloomLib::AppData::SetStoreAddressTemplate(BrightloomLib::DesktopNativePlugin::StoreName, {});
    BrightloomLib::NewsHelper::ConfiguredNewsUrl.clear();
    BrightloomLib::NativePluginFactory::LogPlatformCalls = false;
}

} // namespace gridgami::app
