#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine::testing {

// Bytes of a WAV file whose every sample is half of full scale (+0.5), in PCM (format 1, 8 to 32 bits) or IEEE
// float (format 3, 32 bits), so a decoder's conversion to 16 bits can be checked against 16384.
inline std::vector<std::uint8_t> MakeWav(int frames, int channels, int frequency, int bitsPerSample,
                                         std::uint16_t formatTag = 1) {
    std::vector<std::uint8_t> bytes;
    const auto text = [&](const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); };
    const auto number = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * bitsPerSample / 8);
    const std::uint32_t dataBytes = blockAlign * static_cast<std::uint32_t>(frames);
    text("RIFF");
    number(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(formatTag, 2);
    number(static_cast<std::uint32_t>(channels), 2);
    number(static_cast<std::uint32_t>(frequency), 4);
    number(static_cast<std::uint32_t>(frequency) * blockAlign, 4);
    number(blockAlign, 2);
    number(static_cast<std::uint32_t>(bitsPerSample), 2);
    text("data");
    number(dataBytes, 4);
    for (int value = 0; value < frames * channels; ++value) {
        if (formatTag == 3) {
            const float half = 0.5f;
            std::uint32_t bits;
            std::memcpy(&bits, &half, sizeof bits);
            number(bits, 4);
        } else if (bitsPerSample == 8) {
            // 8-bit PCM is unsigned around 0x80.
            number(0xC0, 1);
        } else {
            number(0x40u << (bitsPerSample - 8), bitsPerSample / 8);
        }
    }
    return bytes;
}

} // namespace engine::testing
