#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class AudioClip;

// One playing instance of a clip. The serial is unique for the whole run, so a handle kept past its voice (or
// past the backend that made it) never touches whatever plays next on the same channel.
struct VoiceHandle {
    int Channel = -1;
    std::uint64_t Serial = 0;
};

// What the audio system asks of an output. Volumes are 0..1 and already include the source's mute. Main thread
// only; the backend is owned by the AudioSystem and lives as long as it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Starts `clip` at once; the backend keeps what it needs of the clip's samples. Nullopt (logged) when it
    // cannot play it.
    virtual std::optional<VoiceHandle> Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    // Each of these ignores a voice that has ended or is not this backend's.
    virtual void Stop(VoiceHandle voice) = 0;
    virtual void SetPaused(VoiceHandle voice, bool paused) = 0;
    virtual void SetVolume(VoiceHandle voice, float volume) = 0;
    // Whether a non-looping voice has ended by itself, given how long it has played (unpaused seconds of audio
    // time) and how long it lasts at its pitch. A device answers from its own playback; the null backend from
    // these figures, which keeps tests on the engine's virtual clock.
    virtual bool HasEnded(VoiceHandle voice, double playedSeconds, double durationSeconds) = 0;
    // Pauses or resumes every voice, keeping voices paused on their own paused.
    virtual void SetAllPaused(bool paused) = 0;
    virtual void SetMasterVolume(float volume) = 0;

protected:
    static std::uint64_t NextSerial();
};

} // namespace engine
