/*
 * Turns SIGINT and SIGTERM into a request that the frame loop can poll, backed by a watcher
 * thread. The handler records the signal in TheShared and posts the semaphore, on which Watch
 * sleeps. Acknowledge and the destructor post it too, after setting their flag. The state is
 * global because a signal handler gets no instance pointer.
 */
#include "app/ShutdownSignals.h"

#include "engine/core/Log.h"
#include "engine/storage/CoalescingFileWriter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <semaphore.h>
#include <string>
#include <unistd.h>

namespace gridgami::app {
namespace {

constexpr int Handled[] = {SIGINT, SIGTERM};

// What the handler touches is lock-free atomics and sem_post, the little that is safe in a signal handler.
struct Shared {
    sem_t Wake;
    std::atomic<int> First{0};
    std::atomic<int> Count{0};
    std::atomic<bool> Acknowledged{false};
    std::atomic<bool> Stopping{false};
    std::atomic<bool> Watching{false};
    struct sigaction Previous[std::size(Handled)];
};

Shared TheShared;

void OnSignal(int signal) {
    // With no watcher yet, the earlier handling is put back and the signal raised again; it is
    // blocked while this handler runs, so it takes effect on return.
    if (!TheShared.Watching) {
        for (std::size_t i = 0; i < std::size(Handled); ++i)
            if (Handled[i] == signal)
                sigaction(signal, &TheShared.Previous[i], nullptr);
        raise(signal);
        return;
    }
    int none = 0;
    // Only the first signal is kept, as it decides the exit code: SIGTERM followed by SIGINT
    // leaves SIGTERM here and a count of 2.
    TheShared.First.compare_exchange_strong(none, signal);
    TheShared.Count.fetch_add(1);
    sem_post(&TheShared.Wake);
}

timespec DeadlineAfter(double seconds) {
    timespec deadline{};
    // sem_timedwait measures its absolute deadline on this clock.
    clock_gettime(CLOCK_REALTIME, &deadline);
    // Whole seconds are carried over, since tv_nsec must stay below one billion: 700 million plus
    // 1.0 s becomes one more second and 700 million.
    const long nanoseconds = deadline.tv_nsec + static_cast<long>(seconds * 1e9);
    deadline.tv_sec += nanoseconds / 1000000000L;
    deadline.tv_nsec = nanoseconds % 1000000000L;
    return deadline;
}

// Returns false when the wait ended by reaching the deadline.
bool WaitUntil(const timespec* deadline) {
    for (;;) {
        const int result = deadline ? sem_timedwait(&TheShared.Wake, deadline) : sem_wait(&TheShared.Wake);
        if (result == 0)
            return true;
        // Other errors, such as an interrupted wait, go round again.
        if (errno == ETIMEDOUT)
            return false;
    }
}

} // namespace

ShutdownSignals::ShutdownSignals() {
    // The semaphore and the flags must be ready before the handlers go in, as a signal may arrive
    // at once.
    sem_init(&TheShared.Wake, 0, 0);
    TheShared.First = 0;
    TheShared.Count = 0;
    TheShared.Acknowledged = false;
    TheShared.Stopping = false;
    TheShared.Watching = false;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Restarted, so that a read or a sleep the signal lands in goes on and the loop sees the request after it.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(Handled); ++i)
        sigaction(Handled[i], &action, &TheShared.Previous[i]);
}

ShutdownSignals::~ShutdownSignals() {
    // Handlers go first, then the watcher is told to stop and joined; the semaphore may be
    // destroyed only once nobody waits on it.
    for (std::size_t i = 0; i < std::size(Handled); ++i)
        sigaction(Handled[i], &TheShared.Previous[i], nullptr);
    TheShared.Stopping = true;
    sem_post(&TheShared.Wake);
    if (_watcher.joinable())
        _watcher.join();
    TheShared.Watching = false;
    sem_destroy(&TheShared.Wake);
}

void ShutdownSignals::StartWatching() {
    if (_watcher.joinable())
        return;
    _watcher = std::thread([this] { Watch(); });
    TheShared.Watching = true;
}

int ShutdownSignals::Received() const {
    return TheShared.First.load();
}

void ShutdownSignals::Acknowledge() {
    TheShared.Acknowledged = true;
    sem_post(&TheShared.Wake);
}

const char* ShutdownSignals::Name(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

void ShutdownSignals::Watch() {
    // Every wake-up (a signal, the acknowledgement, the stop) posts once; the state says which it was.
    while (WaitUntil(nullptr) && !TheShared.Stopping && TheShared.First == 0) {
    }
    if (TheShared.Stopping)
        return;
    const timespec deadline = DeadlineAfter(GracePeriodSeconds);
    // The deadline is computed once, so extra wake-ups do not extend it. After the acknowledgement
    // the wait has no limit and ends only on a second signal or the stop. A timeout that coincides
    // with the acknowledgement does not force the end.
    while (!TheShared.Stopping && TheShared.Count < 2) {
        const bool woken = WaitUntil(TheShared.Acknowledged ? nullptr : &deadline);
        if (!woken && !TheShared.Acknowledged)
            break;
    }
    if (TheShared.Stopping)
        return;
    const int signal = TheShared.First;
    engine::Log::Warning(std::string(Name(signal)) +
                         (TheShared.Count >= 2 ? " came again" : " came while the game was busy (loading, say)") +
                         ": saving what is pending and stopping now");
    // _exit runs no destructors or atexit handlers, so pending writes must be flushed before it.
    engine::CoalescingFileWriter::FlushAll();
    ::_exit(ExitCode(signal));
}

} // namespace gridgami::app
