/*
 * Synthesises single notes sample by sample. RenderNote tracks the pitch with its glide and
 * vibrato, takes a value from the oscillator or the noise generator, filters it, then applies gain
 * and envelope. Phase, filter and noise state carry over from one sample to the next, so samples
 * must be computed in order.
 */
#include "tools/gridgami-assets/sound/Instrument.h"

#include "tools/gridgami-assets/core/PipelineError.h"

#include <cmath>
#include <numbers>

namespace gridgami::pipeline {
namespace {

// phase counts whole cycles, not radians, and only its fraction matters. The triangle runs from -1
// at 0 through 0 at a quarter to 1 at half a cycle. Noise has no cycle; RenderNote makes it
// itself.
double Oscillate(Waveform wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Waveform::Sine:
        return std::sin(2.0 * std::numbers::pi * cycle);
    case Waveform::Triangle:
        return 1.0 - 4.0 * std::abs(cycle - 0.5);
    case Waveform::Square:
        return cycle < 0.5 ? 1.0 : -1.0;
    case Waveform::Saw:
        return 2.0 * cycle - 1.0;
    case Waveform::Noise:
        return 0.0;
    }
    return 0.0;
}

double Envelope(const Instrument& instrument, double t, double gate) {
    // The level while the note is held. A zero attack or decay never enters its branch, so neither
    // can divide by zero.
    const auto held = [&](double time) {
        if (time < instrument.attack)
            return time / instrument.attack;
        const double intoDecay = time - instrument.attack;
        if (intoDecay < instrument.decay)
            return 1.0 + (instrument.sustain - 1.0) * (intoDecay / instrument.decay);
        return instrument.sustain;
    };
    if (t < gate)
        return held(t);
    if (instrument.release <= 0.0)
        return 0.0;
    // Release falls from the level reached at the gate, not from sustain. With attack 0.1 and gate
    // 0.05 the note has only got to 0.5 and fades from there, avoiding a jump.
    const double level = held(gate);
    const double intoRelease = t - gate;
    return intoRelease >= instrument.release ? 0.0 : level * (1.0 - intoRelease / instrument.release);
}

} // namespace

Waveform ParseWaveform(const std::string& name) {
    if (name == "sine")
        return Waveform::Sine;
    if (name == "triangle")
        return Waveform::Triangle;
    if (name == "square")
        return Waveform::Square;
    if (name == "saw")
        return Waveform::Saw;
    if (name == "noise")
        return Waveform::Noise;
    throw PipelineError("unknown waveform '" + name + "' (sine, triangle, square, saw, noise)");
}

std::vector<float> RenderNote(const Instrument& instrument, double frequency, double gateSeconds, int sampleRate,
                              unsigned seed) {
    const double length = gateSeconds + std::max(0.0, instrument.release);
    const auto count = static_cast<std::size_t>(std::ceil(length * sampleRate));
    std::vector<float> samples(count);
    double phase = 0.0;
    double filtered = 0.0;
    std::uint32_t noise = seed * 2654435761u + 1u;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double progress = length > 0 ? t / length : 0.0;
        // A glide of 2 gives 1.41 times the frequency halfway and nearly twice it at the end.
        double pitch = frequency * std::pow(instrument.glide, progress);
        if (instrument.vibratoDepth != 0.0)
            pitch *= std::pow(2.0, instrument.vibratoDepth / 12.0 *
                                       std::sin(2.0 * std::numbers::pi * instrument.vibratoRate * t));
        // The phase is summed step by step because the pitch changes; computing frequency times t
        // instead would make the wave jump as the pitch moves.
        phase += pitch / sampleRate;

        double value = 0.0;
        if (instrument.wave == Waveform::Noise) {
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits, divided by 2 to the 23rd, span 0 to just under 2, so the result
            // lies from -1 to just under 1.
            value = static_cast<double>(noise >> 8) / double(1u << 23) - 1.0;
        } else {
            // Index 0 is the fundamental, hence h + 1. The sum is not scaled back, so several
            // strong partials can go beyond 1.
            for (std::size_t h = 0; h < instrument.harmonics.size(); ++h)
                value += instrument.harmonics[h] * Oscillate(instrument.wave, phase * double(h + 1));
        }
        if (instrument.lowpass > 0.0) {
            const double end = instrument.lowpassEnd > 0.0 ? instrument.lowpassEnd : instrument.lowpass;
            // Sweeps by ratio: from 4000 to 1000 Hz the cutoff is 2000 halfway. With no end value
            // it stays constant.
            const double cutoff = instrument.lowpass * std::pow(end / instrument.lowpass, progress);
            const double k = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / sampleRate);
            filtered += k * (value - filtered);
            value = filtered;
        }
        // The envelope comes after the filter, so the filter's tail cannot sound past the release.
        samples[i] = static_cast<float>(value * instrument.gain * Envelope(instrument, t, gateSeconds));
    }
    return samples;
}

} // namespace gridgami::pipeline
