#pragma once

#include <cstdint>
#include <vector>

namespace gridgami::pipeline {

// A RIFF WAVE file of 16-bit PCM, mono. Samples outside -1..1 are clamped; normalised sounds never reach that.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

} // namespace gridgami::pipeline
