/*
 * Builds a complete WAV file in memory: a 44-byte header, then the samples as 16-bit integers.
 * Writer moves one write position through the buffer, so the order of the calls in EncodeWav is
 * the layout of the file.
 */
#include "tools/gridgami-assets/sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace gridgami::pipeline {
namespace {

// Writes into a buffer sized up front: GCC 12 at -O3 misreads growing inserts as overflows.
struct Writer {
    // Writes are not checked against the size, so the buffer must already hold every byte that
    // will be put.
    std::vector<std::uint8_t>& out;
    std::size_t at = 0;

    void Put(std::string_view tag) {
        for (const char c : tag)
            out[at++] = static_cast<std::uint8_t>(c);
    }
    void PutLittleEndian(std::uint32_t value, int bytes) {
        // Shifting gives the same bytes on any host: 44100 is 0xAC44 and becomes 44 AC 00 00.
        for (int i = 0; i < bytes; ++i)
            out[at++] = static_cast<std::uint8_t>(value >> (8 * i));
    }
};

} // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    constexpr int Channels = 1;
    constexpr int BytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * BytesPerSample);
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header make 44.
    std::vector<std::uint8_t> out(44 + dataBytes);
    Writer writer{out};
    writer.Put("RIFF");
    // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36.
    writer.PutLittleEndian(36 + dataBytes, 4);
    writer.Put("WAVE");
    writer.Put("fmt ");
    writer.PutLittleEndian(16, 4);
    writer.PutLittleEndian(1, 2); // PCM
    writer.PutLittleEndian(Channels, 2);
    writer.PutLittleEndian(static_cast<std::uint32_t>(sampleRate), 4);
    writer.PutLittleEndian(static_cast<std::uint32_t>(sampleRate * Channels * BytesPerSample), 4);
    writer.PutLittleEndian(Channels * BytesPerSample, 2);
    writer.PutLittleEndian(8 * BytesPerSample, 2);
    writer.Put("data");
    writer.PutLittleEndian(dataBytes, 4);
    for (const float s : samples) {
        // Clamping comes first so the result fits 16 bits; -1 becomes -32767, the mirror of +1.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        writer.PutLittleEndian(static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
    }
    return out;
}

} // namespace gridgami::pipeline
