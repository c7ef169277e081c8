#pragma once

#include "app/SessionScript.h"
#include "engine/image/Result.h"

#include <filesystem>
#include <string_view>

namespace gridgami::app {

// Reads session scripts. The whole script is checked before anything runs: an unknown command, a bad argument,
// a finger moved or lifted that is not down, or a line after `quit` fails with "NAME:LINE: reason". Stateless.
class SessionScriptParser {
public:
    // `name` is how messages call the script; `folder` is where its relative scene files are found.
    static engine::Result<SessionScript> Parse(std::string_view text, std::string name,
                                               std::filesystem::path folder = {});
    // Reads and parses the file; a file that cannot be read fails with the path and the system's reason.
    static engine::Result<SessionScript> Load(const std::filesystem::path& file);
};

} // namespace gridgami::app
