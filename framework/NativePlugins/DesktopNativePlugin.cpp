/*
 * Serves the platform calls on a Linux desktop with web addresses, desktop entries, the locale and
 * statvfs. Store requests meet in OpenStorePage, which turns an id into an address and opens it or
 * logs why not. Questions about other apps meet in DesktopEntry, which checks the id and then
 * searches the application folders; RunOtherApp starts what it finds. The program launcher is
 * shared by all instances, so replacing it affects each of them.
 */
#include "framework/NativePlugins/DesktopNativePlugin.h"

#include "engine/application/Application.h"
#include "engine/application/SystemLanguage.h"
#include "engine/core/Log.h"
#include "framework/MoreGames/AppData.h"
#include "framework/MoreGames/UIMoreGames.h"
#include "framework/NativePlugins/FreeSpaceMegabytes.h"
#include "framework/NativePlugins/PublisherLinks.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/statvfs.h>
#include <system_error>

namespace BrightloomLib {
namespace {

// A function-local static is built on first use, so the launcher can be set even during static
// initialisation of another source file. It starts out empty, which RunOtherApp takes as the
// default way to start programs.
engine::ProcessLauncher::Launch& ProgramLauncher() {
    static engine::ProcessLauncher::Launch launcher;
    return launcher;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Store ids and desktop-entry ids are reverse domain names: letters, digits, '.', '_' and '-', so an id read
// from data can never climb out of the application folders.
bool IsPlainId(std::string_view id) {
    // A leading '.' would allow names such as "..", and a leading '-' could read as a command
    // option. Slashes fail the character test below.
    if (id.empty() || id.front() == '.' || id.front() == '-')
        return false;
    for (const char c : id) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace

void DesktopNativePlugin::SetProgramLauncher(engine::ProcessLauncher::Launch launcher) {
    ProgramLauncher() = std::move(launcher);
}

bool DesktopNativePlugin::CanOpenStorePages() {
    // Asks about this app's own id only, so the answer stands for the store as a whole rather than
    // for a particular other app.
    return !AppData::StoreAddress(AppData::GetId()).empty();
}

void DesktopNativePlugin::OpenStorePage(const std::string& storeId, std::string_view operation) {
    const std::string address = AppData::StoreAddress(storeId);
    if (address.empty()) {
        engine::Log::Warning("DesktopNativePlugin." + std::string(operation) + ": the store has no address for '" +
                             storeId + "' (set store-url in the parent config file); nothing is opened");
        return;
    }
    engine::Application::OpenURL(address);
}

void DesktopNativePlugin::RateThisApp() {
    OpenStorePage(AppData::GetId(), "RateThisApp");
}

void DesktopNativePlugin::OpenAppPage() {
    OpenStorePage(AppData::GetId(), "OpenAppPage");
}

void DesktopNativePlugin::ShowOtherApp(const std::string& appId) {
    OpenStorePage(appId, "ShowOtherApp");
}

void DesktopNativePlugin::ShowPublisherApps() {
    ShowPublisherApps(std::string(PublisherLinks::PublisherName));
}

// The name is unused: the view that opens here fills itself from the catalogue.
void DesktopNativePlugin::ShowPublisherApps(const std::string& /*publisherName*/) {
    UIMoreGames::ShowOverActivePage();
}

std::vector<std::filesystem::path> DesktopNativePlugin::ApplicationFolders() {
    std::vector<std::filesystem::path> folders;
    const std::filesystem::path dataHome = Environment("XDG_DATA_HOME");
    // HOME is consulted only when XDG_DATA_HOME is unset or relative; if neither is absolute, no
    // per-user folder is listed.
    if (dataHome.is_absolute())
        folders.push_back(dataHome / "applications");
    else if (const std::filesystem::path home = Environment("HOME"); home.is_absolute())
        folders.push_back(home / ".local" / "share" / "applications");
    std::string dataDirs = Environment("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share/:/usr/share/";
    std::size_t start = 0;
    // Splits at colons: "/a:/b" has size 5, so the first pass takes "/a" and sets start to 3, the
    // second takes "/b" and sets it to 6, which ends the loop. When no colon is left, min turns
    // npos into the size. Empty parts are not absolute and drop out.
    while (start <= dataDirs.size()) {
        const std::size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        const std::filesystem::path folder = dataDirs.substr(start, end - start);
        if (folder.is_absolute())
            folders.push_back(folder / "applications");
        start = end + 1;
    }
    return folders;
}

std::filesystem::path DesktopNativePlugin::DesktopEntry(std::string_view appId) {
    if (!IsPlainId(appId))
        return {};
    // The first match wins, so a user's own entry hides a system-wide one with the same id.
    for (const std::filesystem::path& folder : ApplicationFolders()) {
        const std::filesystem::path entry = folder / (std::string(appId) + ".desktop");
        std::error_code error;
        // The error_code overload reports a missing or unreadable folder as false instead of
        // throwing, and the search moves on.
        if (std::filesystem::is_regular_file(entry, error))
            return entry;
    }
    return {};
}

bool DesktopNativePlugin::IsAppInstalled(const std::string& appId) {
    return !DesktopEntry(appId).empty();
}

unsigned DesktopNativePlugin::CountInstalledApps(const std::vector<std::string>& appIds) {
    unsigned installed = 0;
    // Each element is looked up separately, so an id listed twice counts twice.
    for (const std::string& id : appIds)
        installed += IsAppInstalled(id) ? 1 : 0;
    return installed;
}

// The desktop entry says how its app starts; gio reads it as the desktop's launcher would, with no shell between.
void DesktopNativePlugin::RunOtherApp(const std::string& appId) {
    const std::filesystem::path entry = DesktopEntry(appId);
    if (entry.empty()) {
        engine::Log::Warning("DesktopNativePlugin.RunOtherApp: no desktop entry for '" + appId + "'");
        return;
    }
    // The arguments stay separate strings, so a space in the entry's path needs no quoting.
    const std::vector<std::string> argv{"gio", "launch", entry.string()};
    const engine::ProcessLauncher::Launch& launcher = ProgramLauncher();
    if (launcher)
        launcher(argv);
    else
        engine::ProcessLauncher::Spawn(argv);
}

std::string DesktopNativePlugin::CountryOf(std::string_view locale) {
    const std::size_t underscore = locale.find('_');
    // The language ends at the first '_', '.' or '@': "C.UTF-8" gives "C", and "de_AT.UTF-8" gives
    // "de".
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (underscore == std::string_view::npos || language.empty() || language == "C" || language == "POSIX")
        return "US";
    // For "de_AT.UTF-8" the underscore is at 2 and the dot at 5, so two characters from 3 are
    // taken: "AT". With no dot or '@' the length is huge and substr stops at the end of the
    // string.
    const std::string_view territory =
        locale.substr(underscore + 1, locale.find_first_of(".@", underscore) - (underscore + 1));
    if (territory.empty())
        return "US";
    std::string country;
    // Only ASCII letters are raised, by arithmetic, so the result does not depend on the C locale:
    // "at" becomes "AT".
    for (const char c : territory)
        country += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return country;
}

std::string DesktopNativePlugin::Country() {
    return CountryOf(engine::MessagesLocaleFromEnvironment());
}

std::string DesktopNativePlugin::Language() {
    return engine::ParseLocale(engine::MessagesLocaleFromEnvironment()).Code;
}

int DesktopNativePlugin::FreeSpace() {
    const std::string folder = engine::Application::PersistentDataPath();
    struct statvfs stats {};
    if (statvfs(folder.c_str(), &stats) != 0) {
        engine::Log::Warning("DesktopNativePlugin.FreeSpace: cannot read the free space of " + folder + ": " +
                             std::strerror(errno));
        return 0;
    }
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize, so these two
    // fields belong together; f_bsize may be a different size.
    return FreeSpaceMegabytes(stats.f_bavail, stats.f_frsize);
}

} // namespace BrightloomLib
