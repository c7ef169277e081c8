#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Sound data as the engine keeps it: interleaved signed 16-bit samples in host byte order.
struct DecodedAudio {
    int Frequency = 0;
    int Channels = 0;
    std::vector<std::int16_t> Pcm;
};

// Turns the bytes of a sound file into PCM without an audio device, so clips load (and know their length) the
// same way whether or not the device opened. Reads WAV in every encoding SDL reads, and Ogg Vorbis. Stateless;
// any thread.
class AudioDecoder {
public:
    // Longer sounds are refused rather than decoded into an unbounded buffer.
    static constexpr int MaximumSeconds = 15 * 60;

    // The decoded sound, or nullopt with `error` set to the reason (the file kind is named, the caller adds the
    // sound's name).
    static std::optional<DecodedAudio> Decode(std::span<const std::uint8_t> bytes, std::string& error);

private:
    static std::optional<DecodedAudio> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<DecodedAudio> DecodeOggVorbis(std::span<const std::uint8_t> bytes, std::string& error);
};

} // namespace engine
