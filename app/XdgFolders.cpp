/*
 * Works out the user's config and pictures folders from environment variables and user-dirs.dirs.
 * Pictures reads that file from ConfigHome, lets PicturesIn pick out the entry, and falls back to
 * a folder under Home.
 */
#include "app/XdgFolders.h"

#include "engine/storage/FileSystem.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace gridgami::app {
namespace {

// user-dirs.dirs is a handful of lines; anything longer is not one.
constexpr std::size_t MaximumUserDirsBytes = 64 * 1024;

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    // A character to keep is known to exist here, so the search from the end finds one too.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

std::filesystem::path XdgFolders::Home() {
    const char* home = std::getenv("HOME");
    return home ? std::filesystem::path(home) : std::filesystem::path();
}

std::filesystem::path XdgFolders::ConfigHome() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path base = configHome ? std::filesystem::path(configHome) : std::filesystem::path();
    // An unset, empty or relative value falls back to the folder under Home.
    return base.is_absolute() ? base : Home() / ".config";
}

std::filesystem::path XdgFolders::Pictures() {
    std::string reason;
    // An unreadable file is not an error for the caller: the reason is dropped and the default
    // folder is used.
    const std::optional<std::string> userDirs =
        engine::FileSystem::ReadText(ConfigHome() / "user-dirs.dirs", MaximumUserDirsBytes, reason);
    const std::filesystem::path configured = userDirs ? PicturesIn(*userDirs, Home()) : std::filesystem::path();
    return configured.empty() ? Home() / "Pictures" : configured;
}

std::filesystem::path XdgFolders::PicturesIn(std::string_view userDirs, const std::filesystem::path& home) {
    constexpr std::string_view Key = "XDG_PICTURES_DIR=";
    std::filesystem::path found;
    // The file is shell assignments; as with sourcing it, the last assignment counts.
    while (!userDirs.empty()) {
        const std::size_t end = userDirs.find('\n');
        const std::string_view line = Trimmed(userDirs.substr(0, end));
        // The text shrinks by one line on each pass, before any continue, so the loop ends; a last
        // line without a newline leaves it empty.
        userDirs = end == std::string_view::npos ? std::string_view() : userDirs.substr(end + 1);
        if (!line.starts_with(Key))
            continue;
        std::string_view value = line.substr(Key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) {
            const std::string_view rest = value.substr(5);
            // The slash is cut because joining a path that starts with one would discard home:
            // with home /home/u, "$HOME/Pics" gives /home/u/Pics. Requiring the slash keeps a
            // longer variable name such as $HOMEDIR from matching.
            if (rest.empty() || rest.front() == '/')
                found = home / std::string(rest.empty() ? rest : rest.substr(1));
        } else if (value.starts_with('/')) {
            found = std::filesystem::path(std::string(value));
        }
    }
    // An empty path stays empty when normalised, which Pictures relies on to choose its default.
    return found.lexically_normal();
}

} // namespace gridgami::app
