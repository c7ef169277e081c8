#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gridgami::pipeline {

// Either the pack (assets, fonts and output, optionally contact sheets) or, with icons, the desktop icons alone,
// which need only the assets.
struct Options {
    std::filesystem::path assets;
    std::filesystem::path fontRounded;
    std::filesystem::path fontWide;
    std::filesystem::path output;
    std::optional<std::filesystem::path> contactSheets;
    std::optional<std::filesystem::path> icons;
};

// Parses the program's arguments (without the program name); throws PipelineError with a usage line for an
// unknown option, a missing value, a missing required option or pack options given with --icons.
Options ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace gridgami::pipeline
