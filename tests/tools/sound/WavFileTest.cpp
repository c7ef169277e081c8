/*
 * Encodes six samples and checks the resulting WAV bytes field by field at their fixed offsets.
 * The two readers assemble little-endian numbers from single bytes, so the checks don't depend on
 * the byte order or alignment of the host.
 */
#include "tools/gridgami-assets/sound/WavFile.h"

#include <cstring>
#include <gtest/gtest.h>

namespace gridgami::pipeline {
namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // The top byte is widened to unsigned before the shift, because a value of 128 or more shifted
    // by 24 would not fit a signed int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

std::int16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

TEST(WavFile, WritesMono16BitPcmWithConsistentSizes) {
    const std::vector<std::uint8_t> wav = EncodeWav({0.0f, 0.5f, -1.0f, 1.0f, 2.0f, -3.0f}, 22050);
    ASSERT_EQ(wav.size(), 44u + 12u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(Read32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Read16(wav, 20), 1); // PCM
    EXPECT_EQ(Read16(wav, 22), 1); // mono
    EXPECT_EQ(Read32(wav, 24), 22050u);
    // Bytes per second: 22050 samples of 2 bytes each.
    EXPECT_EQ(Read32(wav, 28), 44100u);
    EXPECT_EQ(Read16(wav, 34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(Read32(wav, 40), 12u);
    // Full scale is 32767 on both sides, so -1 gives -32767. 0.5 gives 16383.5, rounded to 16384,
    // and 2 and -3 are clamped instead of wrapping around.
    const std::int16_t expected[] = {0, 16384, -32767, 32767, 32767, -32767};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Read16(wav, 44 + 2 * i), expected[i]) << i;
}

} // namespace
} // namespace gridgami::pipeline
