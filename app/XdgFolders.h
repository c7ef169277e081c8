#pragma once

#include <filesystem>
#include <string_view>

namespace gridgami::app {

// The user's folders as the XDG base-directory and user-dirs rules place them. Read from the environment and the
// files on each call; any thread.
class XdgFolders {
public:
    // $XDG_CONFIG_HOME when it is absolute, else $HOME/.config.
    static std::filesystem::path ConfigHome();
    // The Pictures folder as `xdg-user-dir PICTURES` finds it: XDG_PICTURES_DIR of ConfigHome()/user-dirs.dirs
    // ("$HOME/..." or an absolute path, in double quotes), else $HOME/Pictures.
    static std::filesystem::path Pictures();
    // XDG_PICTURES_DIR of user-dirs.dirs text; empty when it is missing or neither under $HOME nor absolute.
    static std::filesystem::path PicturesIn(std::string_view userDirs, const std::filesystem::path& home);

private:
    static std::filesystem::path Home();
};

} // namespace gridgami::app
