#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Plays through SDL_mixer on the default audio device. Clips are converted to the device format (and resampled
// for their pitch) on first play and kept as chunks; mixing channels grow on demand up to MaximumChannels.
// SDL_mixer reports chunks that end by themselves on its audio thread; the report is a per-channel atomic count
// that the main thread compares, so nothing else is shared with that thread. At most one exists at a time (the
// finished callback is global). Main thread only.
class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int Frequency = 44100;
    static constexpr int OutputChannels = 2;
    static constexpr int InitialMixingChannels = 16;
    static constexpr int MaximumMixingChannels = 256;

    // Opens the device; null with `error` set to SDL's reason when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    // Halts every voice and closes the device.
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string_view Name() const override { return "SDL_mixer"; }
    std::optional<VoiceHandle> Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceHandle voice) override;
    void SetPaused(VoiceHandle voice, bool paused) override;
    void SetVolume(VoiceHandle voice, float volume) override;
    bool HasEnded(VoiceHandle voice, double playedSeconds, double durationSeconds) override;
    void SetAllPaused(bool paused) override;
    void SetMasterVolume(float volume) override;

    int MixingChannelCount() const { return static_cast<int>(_channels.size()); }

private:
    struct Chunk;
    struct Channel {
        std::uint64_t Serial = 0;
        std::uint32_t FinishedAtStart = 0;
        bool InUse = false;
        bool PausedOnItsOwn = false;
        const Chunk* Playing = nullptr;
    };

    MixerAudioBackend(int frequency, std::uint16_t format, int channels);
    const Chunk* ChunkFor(const AudioClip& clip, float pitch);
    void ReleaseUnusedChunks();
    bool IsBusy(int channel) const;
    Channel* Find(VoiceHandle voice);
    int FreeChannel();

    int _frequency;
    std::uint16_t _format;
    int _outputChannels;
    bool _allPaused = false;
    std::vector<Channel> _channels;
    std::vector<std::unique_ptr<Chunk>> _chunks;
};

} // namespace engine
