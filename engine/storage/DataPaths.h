#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the game keeps what it writes and where it finds bundles shipped beside it. Paths come back absolute and
// without a trailing separator, so callers append "/name". Safe from any thread.
class DataPaths {
public:
    // $XDG_DATA_HOME/gridgami, or $HOME/.local/share/gridgami when XDG_DATA_HOME is unset or not absolute, unless
    // overridden. The folder is created when missing, private to the user (0700); when it cannot be (a file stands
    // there), that is logged once and the path still returned.
    static std::string PersistentDataPath();
    // Overrides the folder (the command line's --data-dir, tests); an empty path restores the default.
    static void SetPersistentDataPath(const std::filesystem::path& path);

    // The "streaming-assets" folder beside the executable unless overridden; never created here.
    static std::string StreamingAssetsPath();
    // An empty path restores the default.
    static void SetStreamingAssetsPath(const std::filesystem::path& path);
};

} // namespace engine
