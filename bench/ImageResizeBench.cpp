#include "bench/SampleDrawing.h"
#include "engine/core/WorkerPool.h"
#include "engine/image/ImageResize.h"

#include <benchmark/benchmark.h>
#include <thread>

namespace {

using engine::Image;
using engine::ImageResize;

// The save's thumbnail: the 994 x 852 capture to 200 x 160. Argument: threads; 1 is the plain routine, 0 lets
// the threaded one choose.
template <bool Bilinear>
void CaptureToThumbnail(benchmark::State& state) {
    static const Image capture = bench::MakeSampleDrawing(994, 852);
    const auto threads = unsigned(state.range(0));
    for (auto _ : state) {
        Image thumbnail =
            threads == 1 ? (Bilinear ? ImageResize::Bilinear(capture, 200, 160) : ImageResize::Point(capture, 200, 160))
                         : (Bilinear ? ImageResize::BilinearThreaded(capture, 200, 160, threads)
                                     : ImageResize::PointThreaded(capture, 200, 160, threads));
        benchmark::DoNotOptimize(thumbnail.Pixels().data());
    }
}

void ThreadCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(int(std::thread::hardware_concurrency()))->Arg(0);
    benchmark->UseRealTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(CaptureToThumbnail<true>)->Name("Bilinear")->Apply(ThreadCounts);
BENCHMARK(CaptureToThumbnail<false>)->Name("Point")->Apply(ThreadCounts);

// What handing work to parked workers costs, which is what the automatic choice weighs against the work.
void PoolDispatch(benchmark::State& state) {
    engine::WorkerPool& pool = engine::WorkerPool::Shared();
    const auto threads = unsigned(state.range(0));
    for (auto _ : state)
        pool.ParallelFor(int(threads), threads, [](int item) { benchmark::DoNotOptimize(item); });
}
BENCHMARK(PoolDispatch)->ArgName("threads")->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
