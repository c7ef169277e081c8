/*
 * Builds clips from generated float samples or from sound file bytes, both ending in the private
 * constructor with 16-bit samples. Bad figures from code throw, while bad file data is logged and
 * yields null.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

// Needs at least one channel, as it divides by it. _samples is declared before _pcm and so reads
// the size before the vector is moved away; swapping the members would break the count.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> pcm)
    : _name(std::move(name)), _channels(channels), _frequency(frequency),
      _samples(static_cast<int>(pcm.size() / static_cast<std::size_t>(channels))),
      _pcm(std::make_shared<const std::vector<std::int16_t>>(std::move(pcm))) {}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency,
                                             std::span<const float> pcm) {
    // Refers to `name` itself, so it must not be used after the name is moved into the clip.
    const auto describe = [&](const std::string& reason) {
        return std::invalid_argument("Cannot create sound '" + name + "': " + reason);
    };
    if (samples < 1)
        throw describe("it needs at least one sample");
    if (channels < 1 || channels > MaximumChannels)
        throw describe(std::to_string(channels) + " channels (1 to " + std::to_string(MaximumChannels) + ")");
    if (frequency < MinimumFrequency || frequency > MaximumFrequency)
        throw describe("frequency " + std::to_string(frequency) + " Hz is out of range");
    // Multiplied as size_t, since a large sample count times 8 channels could overflow an int.
    if (pcm.size() != static_cast<std::size_t>(samples) * static_cast<std::size_t>(channels))
        throw describe(std::to_string(pcm.size()) + " values for " + std::to_string(samples) + " samples of " +
                       std::to_string(channels) + " channels");

    std::vector<std::int16_t> converted(pcm.size());
    std::transform(pcm.begin(), pcm.end(), converted.begin(), [](float value) {
        // NaN passes through clamp unchanged and has no integer value, so it becomes silence.
        // Otherwise 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384.
        const float clipped = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
        return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
    });
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(converted)));
}

std::unique_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<DecodedAudio> audio = AudioDecoder::Decode(bytes, error);
    // The decoder accepts formats beyond the engine's limits, so they are checked here; a failure
    // joins the decoder's own errors in the single log call below.
    if (audio && (audio->Channels > MaximumChannels || audio->Frequency < MinimumFrequency ||
                  audio->Frequency > MaximumFrequency)) {
        error = std::to_string(audio->Channels) + " channels at " + std::to_string(audio->Frequency) +
                " Hz is not a format the engine plays";
        audio.reset();
    }
    if (!audio) {
        Log::Error("Cannot read sound '" + name + "': " + error);
        return nullptr;
    }
    return std::unique_ptr<AudioClip>(
        new AudioClip(std::move(name), audio->Channels, audio->Frequency, std::move(audio->Pcm)));
}

} // namespace engine
