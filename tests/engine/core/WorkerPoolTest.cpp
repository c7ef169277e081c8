/*
 * Checks that WorkerPool runs the tasks handed to it, carries results and exceptions back through
 * futures, and does not let ParallelFor depend on a free worker, since the caller can take items
 * too. Latches hold workers at known points, so the busy and shutdown tests rest on order and not
 * on timing. After Shutdown the pool still accepts work and runs it on the calling thread.
 */
#include "engine/core/WorkerPool.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <latch>
#include <sched.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A thread limited to two CPUs (as taskset or a container limits a process) counts two, whatever the hardware has.
TEST(WorkerPool, CountsTheCpusItMayUse) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    if (CPU_COUNT(&all) < 2)
        GTEST_SKIP() << "needs two CPUs";
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof(two), &two), 0);
    const unsigned counted = WorkerPool::UsableCpuCount();
    // Put back before the expectation, so that later tests on this thread, and threads started
    // from it, get all their CPUs again.
    sched_setaffinity(0, sizeof(all), &all);
    EXPECT_EQ(counted, 2u);
}

TEST(WorkerPool, SubmitCarriesResultsAndExceptionsBack) {
    WorkerPool pool(2);
    std::future<int> answer = pool.Submit([] { return 42; });
    std::future<void> failure = pool.Submit([] { throw std::runtime_error("disk full"); });
    EXPECT_EQ(answer.get(), 42);
    EXPECT_THROW(failure.get(), std::runtime_error);
}

TEST(WorkerPool, ParallelForCallsEveryItemExactlyOnce) {
    struct Case {
        unsigned workers;
        int count;
        unsigned threads;
    };
    const Case cases[] = {{1, 1, 1}, {1, 10, 4}, {3, 3, 8}, {3, 1000, 4}, {8, 7, 8}, {2, 0, 2}};
    for (const Case& c : cases) {
        WorkerPool pool(c.workers);
        // Atomics cannot be moved, so the vector gets its full size at once. Counting per item
        // catches a skipped item as well as a repeated one.
        std::vector<std::atomic<int>> calls(std::size_t(std::max(c.count, 0)));
        pool.ParallelFor(c.count, c.threads, [&](int item) { calls[std::size_t(item)].fetch_add(1); });
        for (int item = 0; item < c.count; ++item)
            EXPECT_EQ(calls[std::size_t(item)].load(), 1)
                << c.workers << " workers, item " << item << " of " << c.count;
    }
}

TEST(WorkerPool, ParallelForRethrowsTheFirstFailureAfterEveryCallHasEnded) {
    WorkerPool pool(3);
    std::atomic<int> finished = 0;
    EXPECT_THROW(pool.ParallelFor(64, 4,
                                  [&](int item) {
                                      if (item == 5)
                                          throw std::runtime_error("bad band");
                                      finished.fetch_add(1);
                                  }),
                 std::runtime_error);
    // 64 items less the one that throws: a failure does not cancel the others. Reading the count
    // right away relies on every call having ended.
    EXPECT_EQ(finished.load(), 63);
}

// A save holding every worker must not stall a resize on the main thread: the caller does the items itself.
TEST(WorkerPool, ParallelForFinishesWhileEveryWorkerIsBusy) {
    WorkerPool pool(2);
    std::latch release(1);
    std::latch bothBusy(2);
    std::future<void> first = pool.Submit([&] {
        bothBusy.count_down();
        release.wait();
    });
    std::future<void> second = pool.Submit([&] {
        bothBusy.count_down();
        release.wait();
    });
    bothBusy.wait();
    int sum = 0;
    // With both workers parked on the latch only the caller can run items, so sum needs no atomic;
    // 0 to 99 add up to 4950.
    pool.ParallelFor(100, 3, [&](int item) { sum += item; });
    EXPECT_EQ(sum, 4950);
    release.count_down();
    first.get();
    second.get();
}

TEST(WorkerPool, TasksMayUseThePoolThemselves) {
    WorkerPool pool(2);
    std::future<int> nested = pool.Submit([&] {
        std::atomic<int> sum = 0;
        pool.ParallelFor(10, 3, [&](int item) { sum.fetch_add(item); });
        return pool.Submit([] { return 1; }).get() + sum.load();
    });
    EXPECT_EQ(nested.get(), 46);
}

TEST(WorkerPool, WaitIdleReturnsOnceEverythingHandedOverHasRun) {
    WorkerPool pool(2);
    std::atomic<int> ran = 0;
    for (int i = 0; i < 20; ++i)
        pool.Submit([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ran.fetch_add(1);
        });
    // The futures were dropped, so this wait alone makes sure the tasks are done; a second call on
    // an idle pool must return as well.
    pool.WaitIdle();
    EXPECT_EQ(ran.load(), 20);
    pool.WaitIdle();
}

TEST(WorkerPool, ShutdownRunsWhatIsQueuedAndLaterWorkRunsOnTheCaller) {
    WorkerPool pool(1);
    std::atomic<int> ran = 0;
    std::latch started(1);
    std::latch release(1);
    std::vector<std::future<void>> queued;
    queued.push_back(pool.Submit([&] {
        started.count_down();
        release.wait();
        ran.fetch_add(1);
    }));
    // The only worker is now known to be inside the first task, so the next five stay queued until
    // release.
    started.wait();
    for (int i = 0; i < 5; ++i)
        queued.push_back(pool.Submit([&] { ran.fetch_add(1); }));
    release.count_down();
    pool.Shutdown();
    EXPECT_EQ(ran.load(), 6);

    const std::thread::id caller = std::this_thread::get_id();
    EXPECT_EQ(pool.Submit([] { return std::this_thread::get_id(); }).get(), caller);
    int sum = 0;
    // The caller runs all four items itself, so a plain int will do: 0 + 1 + 2 + 3 is 6.
    pool.ParallelFor(4, 4, [&](int item) { sum += item; });
    EXPECT_EQ(sum, 6);
    pool.Shutdown();
}

} // namespace
} // namespace engine
