#pragma once

#include <thread>

namespace gridgami::app {

// Lets SIGINT and SIGTERM end the game cleanly whenever they come. While an instance lives, a signal asks the
// frame loop to end (Received); the host then shuts down as after a quit, with what was saved on disk, and exits
// with ExitCode. When the main thread does not come round to the loop within GracePeriodSeconds (a long scene
// load, say), or a second signal comes, a watcher thread waits for every file writer to finish and ends the
// process at once with the same code. One instance at a time; made and destroyed on the main thread, before any
// thread it should cover is started.
class ShutdownSignals {
public:
    static constexpr double GracePeriodSeconds = 1.0;

    ShutdownSignals();
    // Puts back the handlers that were there before.
    ~ShutdownSignals();
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

    // The signal that asked the run to end, 0 for none. Any thread.
    int Received() const;
    // The frame loop has seen the request and ends the run itself: the watcher no longer forces the end for it.
    void Acknowledge();
    // 130 for SIGINT, 143 for SIGTERM, as a shell reports a process those signals ended.
    static int ExitCode(int signal) { return 128 + signal; }
    static const char* Name(int signal);

private:
    void Watch();

    std::thread _watcher;
};

} // namespace gridgami::app
