#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <sched.h>

namespace engine {
namespace {

// Shared between a ParallelFor call and the helper tasks it queued. A helper that starts after every item has
// been claimed returns without touching the body, which may be gone by then: only a claimed item proves that
// the caller is still waiting.
struct ParallelJob {
    const std::function<void(int)>* Body = nullptr;
    int Count = 0;
    std::atomic<int> Next{0};
    std::mutex Mutex;
    std::condition_variable Finished;
    int Done = 0;
    std::exception_ptr Failure;

    void RunClaimed() {
        for (int item = Next.fetch_add(1); item < Count; item = Next.fetch_add(1)) {
            std::exception_ptr failure;
            try {
                (*Body)(item);
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard lock(Mutex);
            if (failure && !Failure)
                Failure = failure;
            if (++Done == Count)
                Finished.notify_all();
        }
    }
};

} // namespace

WorkerPool::WorkerPool(unsigned threads) : _threadCount(std::max(1u, threads)) {}

WorkerPool::~WorkerPool() {
    Shutdown();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(std::max(2u, UsableCpuCount()) - 1);
    return pool;
}

unsigned WorkerPool::UsableCpuCount() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    return std::max(1u, std::thread::hardware_concurrency());
}

void WorkerPool::Enqueue(std::function<void()> task) {
    {
        std::unique_lock lock(_mutex);
        if (!_stopped && !_stopping) {
            StartWorkersLocked();
            _queue.push_back(std::move(task));
            lock.unlock();
            _wake.notify_one();
            return;
        }
    }
    task();
}

void WorkerPool::StartWorkersLocked() {
    if (!_workers.empty())
        return;
    _workers.reserve(_threadCount);
    try {
        for (unsigned i = 0; i < _threadCount; ++i)
            _workers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // The system has no thread to spare: the workers that did start carry the queue. With none at all, the
        // caller's Enqueue still queues; Shutdown runs what is left on its own thread.
    }
}

void WorkerPool::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty())
            return;
        std::function<void()> task = std::move(_queue.front());
        _queue.pop_front();
        ++_running;
        lock.unlock();
        task();
        lock.lock();
        if (--_running == 0 && _queue.empty())
            _idle.notify_all();
    }
}

void WorkerPool::ParallelFor(int count, unsigned threads, const std::function<void(int)>& body) {
    if (count <= 0)
        return;
    const int helpers = int(std::min({threads, _threadCount + 1, unsigned(count)})) - 1;
    if (helpers <= 0) {
        for (int item = 0; item < count; ++item)
            body(item);
        return;
    }
    auto job = std::make_shared<ParallelJob>();
    job->Body = &body;
    job->Count = count;
    for (int i = 0; i < helpers; ++i)
        Enqueue([job] { job->RunClaimed(); });
    job->RunClaimed();
    std::unique_lock lock(job->Mutex);
    job->Finished.wait(lock, [&] { return job->Done == job->Count; });
    if (job->Failure)
        std::rethrow_exception(job->Failure);
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(_mutex);
    // With no worker started, queued tasks would wait for Shutdown; there are none then, Enqueue starts them first.
    _idle.wait(lock, [this] { return _running == 0 && (_queue.empty() || _workers.empty()); });
}

void WorkerPool::Shutdown() {
    std::vector<std::thread> workers;
    {
        const std::lock_guard lock(_mutex);
        if (_stopped)
            return;
        _stopping = true;
        workers.swap(_workers);
    }
    _wake.notify_all();
    for (std::thread& worker : workers)
        worker.join();
    std::deque<std::function<void()>> left;
    {
        const std::lock_guard lock(_mutex);
        left.swap(_queue);
        _stopped = true;
    }
    // Only when no worker could be started: what was queued still runs.
    for (std::function<void()>& task : left)
        task();
}

} // namespace engine
