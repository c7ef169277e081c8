/*
 * Turns an argument vector into a child process and leaves a detached thread behind to collect its
 * exit status.
 */
#include "engine/application/ProcessLauncher.h"

#include "engine/core/Log.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

bool ProcessLauncher::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) {
        Log::Error("ProcessLauncher: no program to start");
        return false;
    }
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    // The pointers borrow from argv, which outlives the spawn call; the closing null marks the end
    // of the list.
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp returns the error number itself rather than setting errno.
    if (const int error = posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ)) {
        Log::Error("ProcessLauncher: cannot start '" + argv.front() + "': " + std::strerror(error));
        return false;
    }
    // Reaped in the background so that an opener that outlives its request leaves no zombie behind.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; other failures end the thread.
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace engine
