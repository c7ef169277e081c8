/*
 * Times PNG encoding and decoding of a generated 994 x 852 drawing and its 200 x 160 bilinear
 * reduction. Each benchmark receives its picture as a function and calls it before the timed loop,
 * so making the picture stays out of the figures.
 */
#include "bench/SampleDrawing.h"
#include "engine/image/ImageResize.h"
#include "engine/image/PngCodec.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Image;
using engine::PngCodec;

const Image& Capture() {
    static const Image drawing = bench::MakeSampleDrawing(994, 852);
    return drawing;
}

// Built from Capture() on the first call, then kept, so later runs share the same pixels.
const Image& Thumbnail() {
    static const Image thumbnail = engine::ImageResize::Bilinear(Capture(), 200, 160);
    return thumbnail;
}

// Argument: zlib level; the product always encodes without row filters.
void PngEncode(benchmark::State& state, const Image& (*picture)()) {
    const Image& image = picture();
    const int level = int(state.range(0));
    std::size_t size = 0;
    for (auto _ : state) {
        engine::EncodeResult png = PngCodec::Encode(image, level);
        size = png.Value().size();
        benchmark::DoNotOptimize(png.Value().data());
    }
    // Size of the last encoding in units of 1000 bytes: 250,000 bytes show as 250.
    state.counters["kB"] = double(size) / 1000;
}

void PngDecode(benchmark::State& state, const Image& (*picture)()) {
    // Encoded once, at the codec's default level, so the loop times decoding alone.
    const std::vector<std::uint8_t> png = PngCodec::Encode(picture()).Value();
    for (auto _ : state) {
        engine::DecodeResult image = PngCodec::Decode(png);
        benchmark::DoNotOptimize(image.Value().Pixels().data());
    }
}

void Levels(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("level")->Arg(1)->Arg(PngCodec::DrawingCompressionLevel)->Arg(6);
    benchmark->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(PngEncode, capture_994x852, Capture)->Apply(Levels);
BENCHMARK_CAPTURE(PngEncode, thumbnail_200x160, Thumbnail)->Apply(Levels);
BENCHMARK_CAPTURE(PngDecode, capture_994x852, Capture)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PngDecode, thumbnail_200x160, Thumbnail)->Unit(benchmark::kMicrosecond);

} // namespace
