/*
 * Treats images as 8-bit RGBA, four bytes per pixel with alpha at offset 3, and does its
 * arithmetic on alpha while colour is only copied or set. Each effect writes into a new or cloned
 * image through a pixel view, so one result can feed the next: a silhouette can be blurred,
 * amplified and then cut out. The blur runs a one-dimensional helper over rows, then columns.
 */
#include "tools/gridgami-assets/art/ImageEffects.h"

#include "tools/gridgami-assets/core/PipelineError.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gridgami::pipeline {
namespace {

// Clamping comes before the narrowing cast: 300 gives 255, where the cast alone would wrap to 44.
std::uint8_t ClampByte(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Keeps a running window sum, so the cost per pixel does not grow with radius. Needs a non-empty
// line and a scratch of the same length; the final swap leaves the result in line. With radius 1,
// {0, 0, 255, 0, 0} becomes {0, 85, 85, 85, 0}.
void BoxBlurLine(std::vector<int>& line, std::vector<int>& scratch, int radius) {
    const int n = static_cast<int>(line.size());
    const int window = 2 * radius + 1;
    long sum = 0;
    // Positions past either end repeat the end value: for {255, 0, 0} and radius 1 the first sum
    // is 255 + 255 + 0, giving 170.
    for (int i = -radius; i <= radius; ++i)
        sum += line[std::clamp(i, 0, n - 1)];
    for (int i = 0; i < n; ++i) {
        scratch[i] = static_cast<int>(sum / window);
        sum += line[std::clamp(i + radius + 1, 0, n - 1)] - line[std::clamp(i - radius, 0, n - 1)];
    }
    line.swap(scratch);
}

} // namespace

engine::Image Silhouette(const engine::Image& image, Rgb color, double opacity) {
    engine::Image out(image.Width(), image.Height());
    const auto in = image.Pixels();
    auto pixels = out.Pixels();
    for (std::size_t i = 0; i < in.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = ClampByte(in[i + 3] * opacity);
    }
    return out;
}

engine::Image BlurAlpha(const engine::Image& image, int radius) {
    engine::Image out = image.Clone();
    if (radius <= 0 || out.IsEmpty())
        return out;
    const int width = out.Width();
    const int height = out.Height();
    std::vector<int> alpha(static_cast<std::size_t>(width) * height);
    const auto pixels = out.Pixels();
    for (std::size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = pixels[i * 4 + 3];
    // The border transparent pixels get the colour of the shape so blurred edges do not fade to black.
    Rgb fill{};
    // Starting below zero lets the first pixel supply the colour even in a fully transparent
    // image; ties keep the earlier pixel.
    int best = -1;
    for (std::size_t i = 0; i < alpha.size(); ++i)
        if (alpha[i] > best) {
            best = alpha[i];
            fill = {pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2]};
        }
    std::vector<int> line, scratch;
    for (int pass = 0; pass < 3; ++pass) {
        line.resize(width);
        scratch.resize(width);
        for (int y = 0; y < height; ++y) {
            std::copy_n(alpha.begin() + static_cast<std::ptrdiff_t>(y) * width, width, line.begin());
            BoxBlurLine(line, scratch, radius);
            std::copy(line.begin(), line.end(), alpha.begin() + static_cast<std::ptrdiff_t>(y) * width);
        }
        // The buffers switch from row to column length, because BoxBlurLine takes its bounds from
        // the line's size.
        line.resize(height);
        scratch.resize(height);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y)
                line[y] = alpha[static_cast<std::size_t>(y) * width + x];
            BoxBlurLine(line, scratch, radius);
            for (int y = 0; y < height; ++y)
                alpha[static_cast<std::size_t>(y) * width + x] = line[y];
        }
    }
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        pixels[i * 4] = fill.r;
        pixels[i * 4 + 1] = fill.g;
        pixels[i * 4 + 2] = fill.b;
        // Averages of values from 0 to 255 stay in that range, so this cast needs no clamp.
        pixels[i * 4 + 3] = static_cast<std::uint8_t>(alpha[i]);
    }
    return out;
}

engine::Image CutOut(const engine::Image& outer, const engine::Image& inner) {
    if (outer.Width() != inner.Width() || outer.Height() != inner.Height())
        throw PipelineError("cut-out of images of different sizes");
    engine::Image out = outer.Clone();
    auto pixels = out.Pixels();
    const auto hole = inner.Pixels();
    // Only alpha changes. The subtraction is done in int, so 100 - 255 reaches max as -155 and
    // becomes 0 instead of wrapping.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = static_cast<std::uint8_t>(std::max(0, pixels[i] - hole[i]));
    return out;
}

engine::Image Amplify(const engine::Image& image, double gain) {
    engine::Image out = image.Clone();
    auto pixels = out.Pixels();
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = ClampByte(pixels[i] * gain);
    return out;
}

} // namespace gridgami::pipeline
