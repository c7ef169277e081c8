#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

// A fixed set of threads that live as long as the pool, for work that must not hold up a frame (a save's
// encode, the gallery's decodes) and for splitting one big job (an image resize). Starting and joining a
// thread costs 150-300 us on our machines, more than most of these jobs take on one core; waking a parked
// worker costs a few microseconds. Threads start on first use, so a run that never needs one pays nothing.
//
// Any thread may submit. Tasks run in submission order on whichever worker is free; a task may submit more
// tasks and may call ParallelFor. The pool is shut down and joined before `main` returns (`main` calls
// Shared().Shutdown()); tasks still queued then are run to the end first, so a save handed over is never lost.
class WorkerPool {
public:
    // At most `threads` workers (at least one).
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The engine's pool: one worker per CPU the process may run on but the main thread's (at least one), so the
    // frame loop keeps a core of its own under taskset or a container's limit. The workers keep the main thread's
    // priority: a frame waits for the rows it hands them (ParallelFor), so they must not be put aside for it.
    static WorkerPool& Shared();
    // The CPUs the calling thread may run on (its affinity mask, which a container's or taskset's limit narrows),
    // or the hardware's thread count when that cannot be read; at least one.
    static unsigned UsableCpuCount();

    unsigned ThreadCount() const { return _threadCount; }

    // Queues `task`; its result or exception arrives through the future. After Shutdown the task runs at once
    // on the calling thread, so nothing handed over is dropped.
    template <class Task>
    auto Submit(Task task) -> std::future<std::invoke_result_t<Task&>> {
        using Result = std::invoke_result_t<Task&>;
        auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(task));
        std::future<Result> future = packaged->get_future();
        Enqueue([packaged] { (*packaged)(); });
        return future;
    }

    // Calls body(i) for every i in [0, count), on the calling thread and on up to `threads - 1` workers, and
    // returns when every call has returned. The caller takes items too, so the work finishes even when every
    // worker is busy with something else. The first exception thrown by a call is rethrown here, after the
    // other calls have ended.
    void ParallelFor(int count, unsigned threads, const std::function<void(int)>& body);

    // Waits until nothing is queued or running. Headless runs call it before each frame, so work handed over in a
    // frame is done by the next one and the virtual clock never outruns the workers (a save, a decode, a download).
    void WaitIdle();

    // Runs what is queued, then joins the workers. Safe to call more than once.
    void Shutdown();

private:
    void Enqueue(std::function<void()> task);
    void StartWorkersLocked();
    void Work();

    const unsigned _threadCount;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    int _running = 0;
    std::deque<std::function<void()>> _queue;
    std::vector<std::thread> _workers;
    bool _stopping = false;
    bool _stopped = false;
};

} // namespace engine
