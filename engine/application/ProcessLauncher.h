#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Starts a program from an argument vector (argv[0] looked up on PATH), never through a shell, and does not
// wait for it: a background thread reaps it when it ends. Tests put a recording launcher in its place through
// Application::SetLauncher. Main thread.
class ProcessLauncher {
public:
    using Launch = std::function<bool(const std::vector<std::string>& argv)>;

    // False (and logged) when the program cannot be started; the program's own failure is not seen.
    static bool Spawn(const std::vector<std::string>& argv);
};

} // namespace engine
