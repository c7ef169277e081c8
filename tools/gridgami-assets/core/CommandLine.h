#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gridgami::pipeline {

struct Options {
    std::filesystem::path assets;
    std::filesystem::path fontRounded;
    std::filesystem::path fontWide;
    std::filesystem::path output;
    std::optional<std::filesystem::path> contactSheets;
};

// Parses the program's arguments (without the program name); throws PipelineError with a usage line for an
// unknown option, a missing value or a missing required option.
Options ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace gridgami::pipeline
