#pragma once

#include <vector>

namespace gridgami::pipeline {

// Largest absolute sample.
float Peak(const std::vector<float>& samples);

// Loudness in dBFS: the RMS of the 50 ms blocks at most 40 dB below the loudest one, so the silence after a
// short effect does not make it count as quiet. -inf for silence.
double GatedLoudnessDb(const std::vector<float>& samples, int sampleRate);

// One gain for the whole sound: to targetDb gated loudness, but never so much that the peak passes ceiling
// (linear, for example 0.89 for -1 dBFS), so nothing clips.
void Normalise(std::vector<float>& samples, int sampleRate, double targetDb, double ceiling);

} // namespace gridgami::pipeline
