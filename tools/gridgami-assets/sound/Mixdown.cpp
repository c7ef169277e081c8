/*
 * Measures a sound's peak and loudness and scales it to a target level. Normalise takes both
 * measures first and then applies a single gain to all samples.
 */
#include "tools/gridgami-assets/sound/Mixdown.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace gridgami::pipeline {
namespace {

constexpr double GateDb = 40.0;

} // namespace

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

double GatedLoudnessDb(const std::vector<float>& samples, int sampleRate) {
    // Blocks last a twentieth of a second, 2205 samples at 44100 Hz; the minimum of 1 keeps the
    // loop advancing at very low rates.
    const std::size_t block = std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate) / 20);
    std::vector<std::pair<double, std::size_t>> blocks; // energy, sample count
    double loudest = 0.0;
    for (std::size_t start = 0; start < samples.size(); start += block) {
        const std::size_t end = std::min(samples.size(), start + block);
        double energy = 0.0;
        for (std::size_t i = start; i < end; ++i)
            energy += double(samples[i]) * samples[i];
        // The count is kept because the last block may be short; the final mean then weighs
        // samples, not blocks.
        blocks.emplace_back(energy, end - start);
        loudest = std::max(loudest, energy / double(end - start));
    }
    // Relative to the loudest block, so the measure does not change with the gain applied to it.
    const double gate = loudest * std::pow(10.0, -GateDb / 10.0);
    double sum = 0.0;
    std::size_t counted = 0;
    for (const auto& [energy, count] : blocks)
        if (energy / double(count) >= gate && energy > 0.0) {
            sum += energy;
            counted += count;
        }
    if (counted == 0)
        return -std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(sum / double(counted));
}

void Normalise(std::vector<float>& samples, int sampleRate, double targetDb, double ceiling) {
    const double loudness = GatedLoudnessDb(samples, sampleRate);
    const float peak = Peak(samples);
    // Silent or empty input is left unchanged.
    if (!std::isfinite(loudness) || peak <= 0.0f)
        return;
    // The ceiling wins over the target: going from -20 to -14 dB asks for about 2.0, but a peak of
    // 0.6 under a ceiling of 0.9 allows only 1.5.
    const double gain = std::min(std::pow(10.0, (targetDb - loudness) / 20.0), ceiling / peak);
    for (float& s : samples)
        s = static_cast<float>(s * gain);
}

} // namespace gridgami::pipeline
