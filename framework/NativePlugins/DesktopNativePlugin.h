#pragma once

#include "engine/application/ProcessLauncher.h"
#include "framework/NativePlugins/INativePlugin.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace BrightloomLib {

// The platform on desktop Linux. Store pages are web pages: the catalogue's address template for the store of
// the current build (AppData::StoreAddress) opened with the desktop's handler, http and https only; without a
// template nothing opens and the menus offer no links (CanOpenStorePages). The publisher's apps are listed in the
// app's own more-apps view, as no desktop store lists them. Other apps are desktop entries "<id>.desktop" in
// the XDG application folders. Country and language come from the locale, free space from statvfs on the data
// folder. Main thread only.
class DesktopNativePlugin : public INativePlugin {
public:
    // The store name of the desktop build in the catalogue, whose address the parent config file's store-url gives.
    static constexpr std::string_view StoreName = "desktop";

    void Vibrate(std::int64_t /*milliseconds*/) override {}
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
    bool CanOpenStorePages() override;

    // The application folders, in the XDG order: $XDG_DATA_HOME (default ~/.local/share), then $XDG_DATA_DIRS
    // (default /usr/local/share:/usr/share), each with "/applications"; relative entries are skipped.
    static std::vector<std::filesystem::path> ApplicationFolders();
    // The desktop entry of `appId`, or empty when none is found or the id could name another file.
    static std::filesystem::path DesktopEntry(std::string_view appId);
    // "de_AT.UTF-8" -> "AT"; "C", "POSIX", empty or no territory -> "US".
    static std::string CountryOf(std::string_view locale);
    // Replaces how RunOtherApp starts a program (tests record); an empty function restores ProcessLauncher::Spawn.
    static void SetProgramLauncher(engine::ProcessLauncher::Launch launcher);

private:
    void OpenStorePage(const std::string& storeId, std::string_view operation);
};

} // namespace BrightloomLib
