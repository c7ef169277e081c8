/*
 * Checks that audio clips are made correctly from WAV and Ogg Vorbis bytes and from generated
 * float samples. WAV input is built in memory, while the Ogg file is read from the folder of this
 * source file, so that folder must exist when the tests run. Unreadable bytes give a null clip and
 * one logged error, whereas wrong figures for a generated clip throw.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/storage/FileSystem.h"
#include "tests/engine/audio/WavBuilder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

using testing::MakeWav;

// The length is frames divided by frequency and does not depend on the channel count: 12000 frames
// at 48000 Hz last 0.25 s in stereo just as in mono.
TEST(AudioClipTest, WavFilesOfEveryCommonEncodingGiveTheirFiguresAndLength) {
    struct Case {
        int Frames;
        int Channels;
        int Frequency;
        int Bits;
        std::uint16_t FormatTag;
        float Length;
    };
    const Case cases[] = {
        {22050, 1, 44100, 16, 1, 0.5f},  {4410, 2, 44100, 16, 1, 0.1f},   {8000, 1, 8000, 8, 1, 1.0f},
        {12000, 2, 48000, 32, 3, 0.25f}, {3000, 2, 24000, 24, 1, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Bits) + " bits, " + std::to_string(c.Channels) + " channels");
        auto clip = AudioClip::FromBytes("Sounds/Tap", MakeWav(c.Frames, c.Channels, c.Frequency, c.Bits, c.FormatTag));
        // Stops the test on a null clip, which the following lines would dereference.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), "Sounds/Tap");
        EXPECT_EQ(clip->Samples(), c.Frames);
        EXPECT_EQ(clip->Channels(), c.Channels);
        EXPECT_EQ(clip->Frequency(), c.Frequency);
        EXPECT_FLOAT_EQ(clip->Length(), c.Length);
        // A frame holds one sample per channel, so 4410 stereo frames give 8820 stored samples.
        ASSERT_EQ(clip->Pcm()->size(), static_cast<std::size_t>(c.Frames * c.Channels));
        // Whatever the bit depth of the file, the stored samples are 16-bit. The same level is
        // expected for each encoding, with a tolerance of 2 for conversion differences.
        EXPECT_NEAR(clip->Pcm()->front(), 16384, 2);
        EXPECT_NEAR(clip->Pcm()->back(), 16384, 2);
    }
}

TEST(AudioClipTest, OggVorbisDecodesToItsExactLength) {
    // Tone440.ogg: 4000 frames (0.25 s) of a 440 Hz stereo sine at 16 kHz, encoded with libvorbisenc.
    const auto bytes = FileSystem::ReadAllBytes(std::filesystem::path(__FILE__).parent_path() / "Tone440.ogg");
    ASSERT_TRUE(bytes);
    auto clip = AudioClip::FromBytes("Sounds/Tone", *bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), 4000);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 16000);
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
    // A sine, not silence: the decoder really produced the samples.
    std::int16_t peak = 0;
    // Starts at 0 and looks at positive samples only, which is enough for a sine since it swings
    // both ways.
    for (std::int16_t sample : *clip->Pcm())
        peak = std::max<std::int16_t>(peak, sample);
    EXPECT_GT(peak, 10000);
}

TEST(AudioClipTest, BadBytesAreRefusedWithTheSoundNameAndReason) {
    const std::vector<std::uint8_t> wav = MakeWav(1000, 1, 8000, 16);
    const auto ogg = FileSystem::ReadAllBytes(std::filesystem::path(__FILE__).parent_path() / "Tone440.ogg");
    // The last case slices this data, so the test cannot go on without it.
    ASSERT_TRUE(ogg);
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        const char* Reason;
    };
    // The truncated cases are cut from valid files, so their format is still recognised and the
    // error comes from reading that format. The plain text fails earlier, when no format matches.
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "neither a WAV nor an Ogg Vorbis"},
        {"header only", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 20), "bad WAV file"},
        {"no samples", MakeWav(0, 1, 8000, 16), "WAV"},
        {"ogg cut short", std::vector<std::uint8_t>(ogg->begin(), ogg->begin() + 200), "Ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LogCapture log;
        EXPECT_EQ(AudioClip::FromBytes("Sounds/Broken", c.Bytes), nullptr);
        // Exactly one error per sound, carrying both its name and the reason.
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot read sound 'Sounds/Broken'"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Reason)) << log.Messages(LogLevel::Error)[0];
    }
}

// The six values are three frames of two channels. Samples are limited to the range -1 to 1 and
// then scaled by 32767, so 2.0 becomes 32767 and -1.0 becomes -32767. Half values round away from
// zero: 0.5 gives 16383.5 and is stored as 16384.
TEST(AudioClipTest, GeneratedClipsConvertAndClipTheirSamples) {
    const float pcm[] = {0.0f, 1.0f, -1.0f, 2.0f, -0.5f, 0.5f};
    auto clip = AudioClip::Create("Beep", 3, 2, 8000, pcm);
    EXPECT_EQ(clip->Samples(), 3);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 8000.0f);
    EXPECT_EQ(*clip->Pcm(), (std::vector<std::int16_t>{0, 32767, -32767, 32767, -16384, 16384}));
    Ref<AudioClip> ref(clip.get());
    // The caller owns a created clip; once it is released, the Ref must notice.
    clip.reset();
    EXPECT_FALSE(ref);
}

TEST(AudioClipTest, GeneratedClipsRefuseFiguresThatDoNotDescribeTheSamples) {
    const std::vector<float> pcm(100, 0.0f);
    struct Case {
        int Samples;
        int Channels;
        int Frequency;
    };
    // The buffer holds 100 values. {60, 2} would need 120, while {10, 10} matches the size but has
    // too many channels. {100, 1, 10} also matches and is refused for its frequency.
    const Case cases[] = {{0, 1, 8000}, {100, 0, 8000}, {10, 10, 8000}, {100, 1, 10}, {60, 2, 8000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Samples) + "/" + std::to_string(c.Channels) + "/" + std::to_string(c.Frequency));
        EXPECT_THROW(AudioClip::Create("Bad", c.Samples, c.Channels, c.Frequency, pcm), std::invalid_argument);
    }
}

} // namespace
} // namespace engine
