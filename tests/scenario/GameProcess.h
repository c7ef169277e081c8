#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace gridgami::test {

// The real game executable run as a child process, as a person or a script would run it: its own current folder,
// standard output and error into files there, and an environment of the test's own with some variables changed.
// One process per object; the destructor kills one still running.
class GameProcess {
public:
    struct Environment {
        // Variables set for the child ("NAME=value") and removed from it ("NAME").
        std::vector<std::string> Set;
        std::vector<std::string> Unset;
    };

    GameProcess(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                const Environment& environment = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Running();
    void Signal(int signal) const;
    // Waits for the process to end, killing it after `limitSeconds` so that a game that hangs fails the test
    // instead of stopping the whole run. The exit code, or minus the signal that ended it; -1000 when the
    // watchdog had to kill it.
    int Wait(double limitSeconds);
    std::string StandardError() const;

private:
    std::filesystem::path _folder;
    pid_t _pid = -1;
    int _status = 0;
    bool _ended = false;
};

} // namespace gridgami::test
