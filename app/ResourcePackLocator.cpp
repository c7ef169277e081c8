/*
 * Builds an ordered list of places and returns the first that exists, noting the ones passed over
 * for the failure message.
 */
#include "app/ResourcePackLocator.h"

#include <SDL.h>
#include <system_error>

namespace gridgami::app {

std::vector<std::filesystem::path> ResourcePackLocator::Candidates(const std::string& given,
                                                                   const std::filesystem::path& executableFolder) {
    if (!given.empty())
        return {given};
    // From /opt/game/bin the places are /opt/game/resources.pack and
    // /opt/game/share/gridgami/resources.pack. The folder must come without a trailing separator,
    // as parent_path() of "/opt/game/bin/" is still "/opt/game/bin"; ExecutableFolder sees to
    // that.
    const std::filesystem::path up = executableFolder.parent_path();
    return {up / "resources.pack", up / "share" / "gridgami" / "resources.pack"};
}

std::optional<std::filesystem::path> ResourcePackLocator::Find(const std::string& given,
                                                               const std::filesystem::path& executableFolder,
                                                               std::string& message) {
    const std::vector<std::filesystem::path> candidates = Candidates(given, executableFolder);
    std::string looked;
    for (const std::filesystem::path& candidate : candidates) {
        // With an error_code, exists() returns false instead of throwing when a place cannot be
        // looked into, and the search goes on to the next.
        std::error_code error;
        if (std::filesystem::exists(candidate, error))
            return candidate;
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    message = given.empty() ? "No resource pack found (looked for " + looked +
                                  "): build the resources_pack target or give --resources PATH"
                            : "No resource pack at " + looked + " (--resources)";
    return std::nullopt;
}

std::filesystem::path ResourcePackLocator::ExecutableFolder() {
    // SDL reads the link of the running executable; it needs no initialised subsystem.
    char* base = SDL_GetBasePath();
    if (!base)
        return std::filesystem::current_path();
    std::filesystem::path folder(base);
    // The path has its own copy of the text by now, and the string from SDL_GetBasePath is the
    // caller's to free.
    SDL_free(base);
    // SDL ends the folder with a separator; without it parent_path() is the folder above.
    return folder.has_filename() ? folder : folder.parent_path();
}

} // namespace gridgami::app
