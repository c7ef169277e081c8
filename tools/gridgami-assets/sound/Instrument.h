#pragma once

#include <string>
#include <vector>

namespace gridgami::pipeline {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// One sound-making voice: an oscillator (with optional overtones), an ADSR envelope, a pitch glide and a
// one-pole low-pass whose cutoff may sweep over the note. Plain value.
struct Instrument {
    Waveform wave = Waveform::Sine;
    // Amplitudes of the 1st, 2nd, 3rd ... partials; {1} is the bare waveform.
    std::vector<double> harmonics{1.0};
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
    double gain = 0.5;
    // Frequency ratio reached at the end of the note (1 = no glide); glides are exponential, as the ear hears pitch.
    double glide = 1.0;
    // Cutoff in Hz at the start and end of the note; 0 leaves the sound unfiltered.
    double lowpass = 0.0;
    double lowpassEnd = 0.0;
    // Vibrato depth in semitones and rate in Hz; 0 depth is none.
    double vibratoDepth = 0.0;
    double vibratoRate = 5.0;
};

Waveform ParseWaveform(const std::string& name);

// The note's samples: held for gateSeconds, then released, so the result is gateSeconds + release long.
// seed makes noise repeatable, so a recipe renders to the same bytes every build.
std::vector<float> RenderNote(const Instrument& instrument, double frequency, double gateSeconds, int sampleRate,
                              unsigned seed);

} // namespace gridgami::pipeline
