/*
 * Carries platform calls over the Java bridge to the host activity that the constructor looked up.
 * Rating, the app's own page and other apps' pages all run through OpenInStore, which picks the
 * activity's method by build name. Publisher listings go out as a URL instead, and free space is
 * read through a StatFs object, so neither needs the activity. The activity is fetched once and
 * kept: a null found at construction stays null for the plugin's life.
 */
#include "framework/NativePlugins/AndroidNativePlugin.h"

#include "engine/application/Application.h"
#include "engine/core/Log.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/MoreGames/AppData.h"
#include "framework/NativePlugins/FreeSpaceMegabytes.h"
#include "framework/NativePlugins/PublisherLinks.h"

#include <cstdint>

namespace BrightloomLib {
namespace {

// From this SDK level StatFs counts blocks in longs; before it only the int methods exist.
constexpr int LongStatFsSdkLevel = 18;

// Read anew on each call rather than cached. Without a root it gives an empty string, which
// matches no key of the store map.
std::string CurrentBuildName() {
    const EntryPointBase* root = EntryPointBase::Current.Get();
    return root ? root->BuildName : std::string();
}

} // namespace

// Keys are build names and values are method names on the host activity, each called with one app
// id. Full and free builds of a store share a method, as googlePlayFull and googlePlayFree do. The
// body uses _bridge because the parameter has already been moved from.
AndroidNativePlugin::AndroidNativePlugin(std::shared_ptr<JavaBridge> bridge)
    : _bridge(std::move(bridge)), _buildStoreMap{{"googlePlayFull", "openAppInGooglePlay"},
                                                 {"googlePlayFree", "openAppInGooglePlay"},
                                                 {"nookFull", "openAppInNookStore"},
                                                 {"nookFree", "openAppInNookStore"},
                                                 {"amazonFull", "openAppInAmazonStore"},
                                                 {"amazonFree", "openAppInAmazonStore"},
                                                 {"amazonUnderground", "openAppInAmazonStore"},
                                                 {"samsungFull", "openAppInSamsungStore"},
                                                 {"fuhuFull", "openAppInFuhuStore"},
                                                 {"fuhuFree", "openAppInFuhuStore"}} {
    _currentActivity = _bridge->GetStaticObjectField(PlayerClass, "currentActivity", ActivityClass);
}

void AndroidNativePlugin::Vibrate(std::int64_t milliseconds) {
    if (_currentActivity)
        _bridge->CallMethod(*_currentActivity, "vibrate", JavaBridge::Type::Void, {milliseconds});
}

void AndroidNativePlugin::RateThisApp() {
    OpenInStore(AppData::GetId());
}

void AndroidNativePlugin::OpenAppPage() {
    OpenInStore(AppData::GetId());
}

void AndroidNativePlugin::ShowOtherApp(const std::string& appId) {
    OpenInStore(appId);
}

// The activity is tested first, so without one the call ends with no warning. With one, a
// samsungFull build calls openAppInSamsungStore.
void AndroidNativePlugin::OpenInStore(const std::string& appId) {
    if (!_currentActivity)
        return;
    const std::string build = CurrentBuildName();
    const auto method = _buildStoreMap.find(build);
    if (method == _buildStoreMap.end()) {
        engine::Log::Warning("AndroidNativePlugin: the build '" + build + "' has no store; " + appId +
                             " is not opened");
        return;
    }
    _bridge->CallMethod(*_currentActivity, method->second, JavaBridge::Type::Void, {appId});
}

void AndroidNativePlugin::RunOtherApp(const std::string& appId) {
    if (_currentActivity)
        _bridge->CallMethod(*_currentActivity, "startAnotherAppAndFinishCurrent", JavaBridge::Type::Void, {appId});
}

void AndroidNativePlugin::ShowPublisherApps() {
    ShowPublisherApps(std::string(PublisherLinks::PublisherName));
}

// The Amazon appstore lists a publisher's apps from one of its apps, so those builds name this app instead.
void AndroidNativePlugin::ShowPublisherApps(const std::string& publisherName) {
    const std::string build = CurrentBuildName();
    const std::string url = build == "amazonFull" || build == "amazonFree"
                                ? PublisherLinks::AmazonAppList(AppData::GetId())
                                : PublisherLinks::GooglePlaySearch(publisherName);
    engine::Log::Info("Showing MoreGames. URL=" + url);
    engine::Application::OpenURL(url);
}

unsigned AndroidNativePlugin::CountInstalledApps(const std::vector<std::string>& appIds) {
    if (!_currentActivity)
        return 0;
    const JavaBridge::Value count =
        _bridge->CallMethod(*_currentActivity, "getNumberOfInstalledApps", JavaBridge::Type::Int, {appIds});
    // std::get throws when the value holds another type, so the type requested from the bridge and
    // the type read here must change together.
    const int installed = std::get<int>(count);
    // A negative count cast directly would wrap to a huge unsigned number; here -1 becomes 0 and 3
    // stays 3.
    return installed > 0 ? static_cast<unsigned>(installed) : 0;
}

bool AndroidNativePlugin::IsAppInstalled(const std::string& appId) {
    if (!_currentActivity)
        return false;
    return std::get<bool>(_bridge->CallMethod(*_currentActivity, "isInstalled", JavaBridge::Type::Bool, {appId}));
}

std::string AndroidNativePlugin::Country() {
    if (!_currentActivity)
        return {};
    return std::get<std::string>(_bridge->CallMethod(*_currentActivity, "getCountry", JavaBridge::Type::String, {}));
}

std::string AndroidNativePlugin::Language() {
    if (!_currentActivity)
        return {};
    return std::get<std::string>(_bridge->CallMethod(*_currentActivity, "getLanguage", JavaBridge::Type::String, {}));
}

int AndroidNativePlugin::FreeSpace() {
    const int sdk = _bridge->GetStaticIntField("android/os/Build$VERSION", "SDK_INT");
    // The persistent data path makes StatFs measure the file system that holds the app's data,
    // which may differ from other storage on the device.
    const std::shared_ptr<JavaObject> stat =
        _bridge->NewObject("android/os/StatFs", {engine::Application::PersistentDataPath()});
    if (!stat)
        return 0;
    // Calls the variant the SDK level offers: the int method at 17, the long one at 18. Both
    // results are widened to 64 bits, and a negative one becomes 0 so that it cannot turn into an
    // enormous unsigned size.
    const auto count = [&](const char* longMethod, const char* intMethod) -> std::uint64_t {
        if (sdk >= LongStatFsSdkLevel) {
            const std::int64_t value =
                std::get<std::int64_t>(_bridge->CallMethod(*stat, longMethod, JavaBridge::Type::Long, {}));
            return value > 0 ? static_cast<std::uint64_t>(value) : 0;
        }
        const int value = std::get<int>(_bridge->CallMethod(*stat, intMethod, JavaBridge::Type::Int, {}));
        return value > 0 ? static_cast<std::uint64_t>(value) : 0;
    };
    // Both factors are 64-bit because their product soon outgrows an int: 1000000 blocks of 4096
    // bytes are 4096000000 bytes, beyond the 2147483647 a 32-bit int can hold.
    const std::uint64_t blocks = count("getAvailableBlocksLong", "getAvailableBlocks");
    const std::uint64_t blockSize = count("getBlockSizeLong", "getBlockSize");
    return FreeSpaceMegabytes(blocks, blockSize);
}

} // namespace BrightloomLib
