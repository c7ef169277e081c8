/*
 * Starts the game executable with posix_spawn and follows it by its pid until it has been reaped.
 * The constructor prepares the child's arguments, environment, files and signal state. Running,
 * Wait and the destructor then share `_status` and `_ended`, where `_ended` means that waitpid has
 * already collected the child. From then on the pid may belong to another process, so signals are
 * sent only while `_ended` is false.
 */
#include "tests/scenario/GameProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace gridgami::test {
namespace {

// Cannot be mistaken for another result of Wait: exit codes are 0 to 255, and signals come back as
// small negative numbers.
constexpr int WatchdogKilled = -1000;

// Drops the inherited entries named in either list, then appends Set: with HOME=/a inherited and
// HOME=/b in Set, the child gets only HOME=/b. A name in both lists ends up set.
std::vector<std::string> ChildEnvironment(const GameProcess::Environment& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool changed = false;
        for (const std::string& unset : changes.Unset)
            changed = changed || unset == name;
        for (const std::string& set : changes.Set)
            changed = changed || set.substr(0, set.find('=')) == name;
        if (!changed)
            entries.push_back(text);
    }
    entries.insert(entries.end(), changes.Set.begin(), changes.Set.end());
    return entries;
}

// The pointers reach into `texts`, which must outlive the result and stay unchanged. The closing
// null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

GameProcess::GameProcess(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                         const Environment& environment)
    : _folder(folder) {
    std::vector<std::string> argv = {GRIDGAMI_EXECUTABLE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = ChildEnvironment(environment);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envpPointers = Pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added, so the change of folder must come first for
    // the relative names below to land in `folder`.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The game's signal handling is under test: it must start from the defaults, whatever the test runner set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Without these flags the signal set and the mask above are stored but not applied.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const int error =
        posix_spawn(&_pid, argvPointers[0], &actions, &attributes, argvPointers.data(), envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        throw std::runtime_error("cannot start " + argv[0]);
}

GameProcess::~GameProcess() {
    if (!_ended) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, &_status, 0);
    }
}

bool GameProcess::Running() {
    // With WNOHANG, waitpid returns 0 while the child lives and its pid once, when it has ended.
    // `_ended` is tested first because a reaped child cannot be waited for again.
    if (!_ended && ::waitpid(_pid, &_status, WNOHANG) == _pid)
        _ended = true;
    return !_ended;
}

void GameProcess::Signal(int signal) const {
    if (!_ended)
        ::kill(_pid, signal);
}

int GameProcess::Wait(double limitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &_status, 0);
            // Keeps the destructor from killing and waiting for a pid that is already reaped.
            _ended = true;
            return WatchdogKilled;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // An exit with code 3 gives 3; an end by SIGTERM gives -15.
    return WIFEXITED(_status) ? WEXITSTATUS(_status) : -WTERMSIG(_status);
}

std::string GameProcess::StandardError() const {
    std::ifstream in(_folder / "stderr.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace gridgami::test
