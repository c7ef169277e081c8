#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound held in memory as interleaved signed 16-bit PCM at its own frequency; the backend converts it to the
// device's format when it first plays it. Immutable once made. Whoever creates a clip owns it (the resource
// store, for sounds of the pack); sources refer to it through Ref<AudioClip>. Main thread only.
class AudioClip final : public Object {
public:
    static constexpr std::string_view AssetTypeName = "AudioClip";
    static constexpr int MaximumChannels = 8;
    static constexpr int MinimumFrequency = 1000;
    static constexpr int MaximumFrequency = 384000;

    // A generated sound: `pcm` holds samples × channels interleaved values in -1..1 (values beyond are clipped).
    // Throws std::invalid_argument when the figures do not describe `pcm` or are out of range.
    static std::unique_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency,
                                             std::span<const float> pcm);
    // A sound from the bytes of a WAV or Ogg Vorbis file. Bad data logs one error naming the sound and the reason
    // and returns null.
    static std::unique_ptr<AudioClip> FromBytes(std::string name, std::span<const std::uint8_t> bytes);

    const std::string& Name() const { return _name; }
    // Seconds at normal pitch.
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const { return static_cast<double>(_samples) / _frequency; }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // Sample frames, one value per channel each.
    int Samples() const { return _samples; }
    // Shared so that a backend can keep playing from it after the clip is gone.
    const std::shared_ptr<const std::vector<std::int16_t>>& Pcm() const { return _pcm; }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> pcm);

    std::string _name;
    int _channels;
    int _frequency;
    int _samples;
    std::shared_ptr<const std::vector<std::int16_t>> _pcm;
};

} // namespace engine
