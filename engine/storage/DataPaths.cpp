/*
 * Works out two folder paths from an override or, when there is none, from the environment, the
 * password database or the executable's location. The overrides sit in one process-wide State, and
 * the public methods hold its mutex for their whole run, so the helpers they call must not lock it
 * again. Defaults and overrides both pass through Normalized, and an empty override string means
 * that the default applies.
 */
#include "engine/storage/DataPaths.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

struct State {
    std::mutex Mutex;
    std::string PersistentOverride;
    std::string StreamingAssetsOverride;
    // The folder last found unusable, so a game asking on every save hears of it once.
    std::string ReportedUnusable;
};

State& TheState() {
    static State state;
    return state;
}

// Makes the path absolute against the current folder, resolves dots by text alone and strips
// trailing slashes: "/data/./game/" becomes "/data/game", while the root stays "/". If the path
// cannot be made absolute, it is normalized as given.
std::string Normalized(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::string text = (error ? path : absolute).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// Falls back from HOME to the user's password entry, then to the current folder. An empty HOME
// counts as unset.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    std::vector<char> buffer(16 * 1024);
    // The strings of entry live in buffer, so buffer must last until the returned path has copied
    // them.
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0')
        return found->pw_dir;
    Log::Warning("DataPaths: no home folder known; keeping data below the current folder");
    return ".";
}

std::string DefaultPersistentDataPath() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path base =
        dataHome != nullptr && dataHome[0] == '/' ? std::filesystem::path(dataHome) : HomeFolder() / ".local" / "share";
    return Normalized(base / "gridgami");
}

std::string DefaultStreamingAssetsPath() {
    std::error_code error;
    // The link names the running binary, so the result does not depend on the folder the game was
    // started from.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path(".") : executable.parent_path();
    return Normalized(folder / "streaming-assets");
}

} // namespace

std::string DataPaths::PersistentDataPath() {
    auto& state = TheState();
    std::lock_guard lock(state.Mutex);
    std::string path = state.PersistentOverride.empty() ? DefaultPersistentDataPath() : state.PersistentOverride;
    // Checked on every call (one stat when it exists), so a folder removed while the game runs comes back.
    if (FileSystem::DirectoryExists(path))
        return path;
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        // Compared by path, so a different unusable folder set later is reported too.
        if (state.ReportedUnusable != path)
            Log::Error("DataPaths: the data folder '" + path + "' is not a folder; nothing is saved this run");
        state.ReportedUnusable = path;
    } else if (!FileSystem::CreateDirectory(path, FileAccess::Private)) {
        if (state.ReportedUnusable != path)
            Log::Error("DataPaths: the data folder '" + path + "' cannot be made; nothing is saved this run");
        state.ReportedUnusable = path;
    }
    return path;
}

void DataPaths::SetPersistentDataPath(const std::filesystem::path& path) {
    auto& state = TheState();
    std::lock_guard lock(state.Mutex);
    state.PersistentOverride = path.empty() ? std::string() : Normalized(path);
}

std::string DataPaths::StreamingAssetsPath() {
    auto& state = TheState();
    std::lock_guard lock(state.Mutex);
    return state.StreamingAssetsOverride.empty() ? DefaultStreamingAssetsPath() : state.StreamingAssetsOverride;
}

void DataPaths::SetStreamingAssetsPath(const std::filesystem::path& path) {
    auto& state = TheState();
    std::lock_guard lock(state.Mutex);
    state.StreamingAssetsOverride = path.empty() ? std::string() : Normalized(path);
}

} // namespace engine
