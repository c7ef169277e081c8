/*
 * Measures the time and heap allocations of raising an event with member handlers, with callables
 * and with no handlers, and of changing the handler list. The global operator new is replaced by
 * one that counts, so the counter covers the whole program. Each benchmark finishes its setup,
 * reads the counter, runs its timed loop and passes the earlier reading to ReportAllocations.
 */
#include "engine/core/Event.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// Counts heap allocations so each benchmark can report how many one raise costs (the goal is none). Kept out
// of line: g++ otherwise sees the malloc/free pair through operator new/delete and calls it mismatched.
namespace {
std::atomic<std::size_t> allocations{0};
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    // Relaxed order is enough, as the counter is just a tally and guards no other data.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for size 0, while operator new must return a valid pointer, so at
    // least one byte is requested.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

struct Subscriber : engine::Object {
    int Total = 0;
    void OnValue(int value) { Total += value; }
};

// Divides the growth since `before` by the iterations: 200 new allocations over 100 iterations
// report 2. `before` must be read after the setup, or the setup's allocations would be counted
// too.
void ReportAllocations(benchmark::State& state, std::size_t before, const char* name = "allocs/raise") {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}

void RaiseMembers(benchmark::State& state) {
    std::vector<std::unique_ptr<Subscriber>> subscribers;
    engine::Event<int> event;
    for (int i = 0; i < state.range(0); ++i) {
        // Each subscriber has its own heap block, so the address given to the event stays valid
        // when the vector grows.
        subscribers.push_back(std::make_unique<Subscriber>());
        event.Add(subscribers.back().get(), &Subscriber::OnValue);
    }
    const std::size_t before = allocations.load();
    for (auto _ : state)
        event.Raise(1);
    ReportAllocations(state, before);
    // Uses the result, so the compiler can't drop the handlers' work as dead code.
    benchmark::DoNotOptimize(subscribers.front()->Total);
}
BENCHMARK(RaiseMembers)->Arg(1)->Arg(8)->Arg(64);

void RaiseCallables(benchmark::State& state) {
    int total = 0;
    engine::Event<int> event;
    for (int i = 0; i < state.range(0); ++i)
        event.Add([&total](int value) { total += value; });
    const std::size_t before = allocations.load();
    for (auto _ : state)
        event.Raise(1);
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(total);
}
BENCHMARK(RaiseCallables)->Arg(1)->Arg(8)->Arg(64);

void RaiseEmpty(benchmark::State& state) {
    engine::Event<int> event;
    const std::size_t before = allocations.load();
    for (auto _ : state)
        event.Raise(1);
    ReportAllocations(state, before);
}
BENCHMARK(RaiseEmpty);

// The copy-on-write price paid instead: one list copy per change.
void AddThenRemove(benchmark::State& state) {
    std::vector<std::unique_ptr<Subscriber>> subscribers;
    engine::Event<int> event;
    for (int i = 0; i < state.range(0); ++i) {
        subscribers.push_back(std::make_unique<Subscriber>());
        event.Add(subscribers.back().get(), &Subscriber::OnValue);
    }
    Subscriber extra;
    const std::size_t before = allocations.load();
    for (auto _ : state) {
        // On the first pass `extra` isn't subscribed yet; each later pass removes what the
        // previous one added, so the list doesn't grow from pass to pass.
        event.Remove(&extra, &Subscriber::OnValue);
        event.Add(&extra, &Subscriber::OnValue);
    }
    ReportAllocations(state, before, "allocs/pair");
}
BENCHMARK(AddThenRemove)->Arg(8)->Arg(64);

} // namespace
