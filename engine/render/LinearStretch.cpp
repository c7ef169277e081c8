#include "engine/render/LinearStretch.h"

#include "engine/core/WorkerPool.h"
#include "engine/image/ImageResize.h"

#include <SDL.h>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// SDL's fixed point: 16 fraction bits for positions, 7 for the blend weights.
constexpr int Precision = 7;
constexpr int FracOne = 1 << Precision;
constexpr int FpOne = 1 << 16;

int SourceIndex(int fp) {
    return static_cast<int>(static_cast<std::uint32_t>(fp) >> 16);
}

int Frac(int fp) {
    return static_cast<int>(static_cast<std::uint32_t>(fp >> (16 - Precision)) & (FracOne - 1));
}

// Where each destination pixel samples along one axis: the first source pixel and the weight of the next one,
// with SDL's padding at either end (a pixel centre left of the first source centre takes it whole, one past the
// last two takes the last whole).
struct Tap {
    int Index;
    int Frac;
};

std::vector<Tap> Taps(int sourceSize, int size) {
    const int step =
        static_cast<int>((static_cast<std::uint32_t>(sourceSize) << 16) / static_cast<std::uint32_t>(size));
    // The first pixel's centre in source coordinates, rounded as SDL does to match pixman.
    const std::int64_t whole = std::int64_t{step} * ((FpOne / 2) >> 16);
    const std::int64_t part = std::int64_t{step} * ((FpOne / 2) & 0xFFFF);
    const int start = static_cast<int>(whole + ((part + 0x8000) >> 16)) - FpOne / 2;
    std::vector<Tap> taps(static_cast<std::size_t>(size));
    int fp = start;
    for (int i = 0; i < size; ++i, fp += step) {
        if (fp < 0)
            taps[std::size_t(i)] = {0, 0};
        else if (SourceIndex(fp) > sourceSize - 2)
            taps[std::size_t(i)] = {sourceSize - 2, FracOne};
        else
            taps[std::size_t(i)] = {SourceIndex(fp), Frac(fp)};
    }
    return taps;
}

// SDL's blend down two source rows, kept whole (7 fraction bits): its SSE2 path, the one x86-64 takes, blends
// across from these before it truncates once.
inline std::uint16_t Down(unsigned first, unsigned second, unsigned secondWeight) {
    return static_cast<std::uint16_t>((FracOne - secondWeight) * first + secondWeight * second);
}

inline std::uint8_t Across(unsigned left, unsigned right, unsigned rightWeight) {
    return static_cast<std::uint8_t>(((FracOne - rightWeight) * left + rightWeight * right) >> (2 * Precision));
}

struct Job {
    const std::uint8_t* Source;
    int SourcePitch;
    int SourceWidth;
    std::uint8_t* Target;
    int TargetPitch;
    int Width;
    int Height;
    int Flip;
    std::vector<Tap> Columns;
    std::vector<Tap> Rows;
};

// The blend down two rows, channel by channel, into `down`.
void BlendDown(const std::uint8_t* below, const std::uint8_t* above, unsigned weight, std::uint16_t* down,
               std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i belowWeight = _mm_set1_epi16(static_cast<short>(FracOne - weight));
    const __m128i aboveWeight = _mm_set1_epi16(static_cast<short>(weight));
    for (; i + 16 <= count; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + i));
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i));
        const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), belowWeight),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), aboveWeight));
        const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), belowWeight),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), aboveWeight));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(down + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(down + i + 8), high);
    }
#endif
    for (; i < count; ++i)
        down[i] = Down(below[i], above[i], weight);
}

// The blend across of the pixel at `left` (four channels of the blend down) and its right neighbour, as the
// 32-bit ARGB8888 pixel: RGBA texels in, so red and blue trade places; every channel is blended on its own.
inline std::uint32_t BlendAcross(const std::uint16_t* left, unsigned weight) {
#if defined(__SSE2__)
    const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(left));
    // Each channel beside its right neighbour's, weighted and summed in one multiply-add.
    const __m128i paired = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
    const __m128i weights = _mm_set1_epi32(static_cast<int>((weight << 16) | (FracOne - weight)));
    const __m128i sums = _mm_srli_epi32(_mm_madd_epi16(paired, weights), 2 * Precision);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(sums, sums), sums);
    const auto rgba = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
#else
    const std::uint32_t rgba =
        std::uint32_t{Across(left[0], left[4], weight)} | std::uint32_t{Across(left[1], left[5], weight)} << 8 |
        std::uint32_t{Across(left[2], left[6], weight)} << 16 | std::uint32_t{Across(left[3], left[7], weight)} << 24;
#endif
    return (rgba & 0xFF00FF00u) | (rgba >> 16 & 0xFFu) | (rgba & 0xFFu) << 16;
}

// SDL blends down the two source rows first, then across; the first pass depends on the source column alone, so
// it is done once per source column of the row.
void StretchRows(const Job& job, int firstRow, int endRow) {
    std::vector<std::uint16_t> down(std::size_t(job.SourceWidth) * 4);
    const bool mirrorX = job.Flip & SDL_FLIP_HORIZONTAL;
    const bool mirrorY = job.Flip & SDL_FLIP_VERTICAL;
    for (int y = firstRow; y < endRow; ++y) {
        const Tap& row = job.Rows[std::size_t(y)];
        const std::uint8_t* below = job.Source + std::size_t(row.Index) * std::size_t(job.SourcePitch);
        const std::uint8_t* above = row.Frac == 0 ? below : below + job.SourcePitch;
        BlendDown(below, above, unsigned(row.Frac), down.data(), down.size());
        std::uint8_t* out = job.Target + std::size_t(mirrorY ? job.Height - 1 - y : y) * std::size_t(job.TargetPitch);
        for (int x = 0; x < job.Width; ++x) {
            const Tap& column = job.Columns[std::size_t(x)];
            const std::uint32_t pixel = BlendAcross(down.data() + std::size_t(column.Index) * 4, unsigned(column.Frac));
            std::memcpy(out + std::size_t(mirrorX ? job.Width - 1 - x : x) * 4, &pixel, 4);
        }
    }
}

} // namespace

void LinearStretchMirrored(const std::uint8_t* source, int sourcePitch, int sourceWidth, int sourceHeight,
                           std::uint8_t* target, int targetPitch, int width, int height, int flip) {
    const Job job{source,
                  sourcePitch,
                  sourceWidth,
                  target,
                  targetPitch,
                  width,
                  height,
                  flip,
                  Taps(sourceWidth, width),
                  Taps(sourceHeight, height)};
    const int threads = static_cast<int>(
        std::min<long long>(ImageResize::AutomaticThreads(width, height, true), static_cast<long long>(height)));
    if (threads <= 1) {
        StretchRows(job, 0, height);
        return;
    }
    const auto bandStart = [&](int band) { return band * (height / threads) + std::min(band, height % threads); };
    WorkerPool::Shared().ParallelFor(threads, unsigned(threads),
                                     [&](int band) { StretchRows(job, bandStart(band), bandStart(band + 1)); });
}

} // namespace engine
