#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gridgami::app {

// Finds the resource pack the game mounts: the path the command line gives (--resources), else the pack the build
// writes beside the executable's folder (build/<preset>/app/gridgami finds build/<preset>/resources.pack), else
// the installed one (<prefix>/bin/gridgami finds <prefix>/share/gridgami/resources.pack). Main thread.
class ResourcePackLocator {
public:
    // The places looked at, in order: only `given` when it is not empty.
    static std::vector<std::filesystem::path> Candidates(const std::string& given,
                                                         const std::filesystem::path& executableFolder);
    // The first candidate that exists, or nullopt with `message` saying where it looked.
    static std::optional<std::filesystem::path>
    Find(const std::string& given, const std::filesystem::path& executableFolder, std::string& message);
    // The running executable's folder; the current folder when the system cannot say.
    static std::filesystem::path ExecutableFolder();
};

} // namespace gridgami::app
