#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gridgami::app {

struct CommandLine {
    bool Headless = false;
    // Frames to run before quitting; none means until the window is closed.
    std::optional<int> Frames;
    std::string DataDir;
    int Width = 1280;
    int Height = 800;
};

struct ParsedCommandLine {
    std::optional<CommandLine> Options;
    // Set when the program should exit at once: the usage text or what was wrong.
    std::string Message;
    int ExitCode = 0;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace gridgami::app
