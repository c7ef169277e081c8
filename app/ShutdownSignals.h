#pragma once

#include <thread>

namespace gridgami::app {

// Lets SIGINT and SIGTERM end the game cleanly whenever they come. While an instance lives, a signal asks the
// frame loop to end (Received); the host then shuts down as after a quit, with what was saved on disk, and exits
// with ExitCode. Once StartWatching has been called, a watcher thread covers a main thread that does not come
// round to the loop within GracePeriodSeconds (a long scene load, say), or a second signal: it waits for every
// file writer to finish and ends the process at once with the same code. Before that, at the start of a run when
// nothing is there to save, a signal does what it did before the instance was made (by default, end the
// process). One instance at a time; made and destroyed on the main thread.
class ShutdownSignals {
public:
    static constexpr double GracePeriodSeconds = 1.0;

    ShutdownSignals();
    // Puts back the handlers that were there before.
    ~ShutdownSignals();
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

    // Starts the watcher, and with it the clean end. Called once the window system is up: its set-up reads the
    // input-method tables a character at a time through stdio, which takes a lock for each once the process has a
    // second thread (about 8 ms of the first frame).
    void StartWatching();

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
