#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>

namespace engine {

// Stands in for an output that is being opened on a thread of its own, and forwards to it once it is there:
// opening a sound device can take a tenth of a second, which the first frame should not wait for. A sound asked
// for meanwhile waits, as a delayed play does, and starts when the output is ready (or on the null backend, when
// opening failed); one stopped meanwhile never starts. Only the opener runs on the other thread: it must not
// touch what the main thread uses. Every member is for the main thread.
class DeferredAudioBackend final : public AudioBackend {
public:
    // Returns the opened output, or null with `error` set.
    using Opener = std::function<std::unique_ptr<AudioBackend>(std::string& error)>;
    enum class State { Opening, Open, Failed };

    // Starts `opener` on its own thread at once.
    explicit DeferredAudioBackend(Opener opener);
    // Waits for the opener to finish before the output it made is closed.
    ~DeferredAudioBackend() override;

    // Takes the output once the opener has finished (without waiting) and starts the sounds that were waiting.
    State Poll();
    // The same, waiting for the opener as long as it takes.
    State Wait();
    // Why opening failed, once it has.
    const std::string& Error() const { return _error; }
    // The opened output (the null backend after a failure); null while opening.
    AudioBackend* Output() const { return _output.get(); }

    std::string_view Name() const override;
    std::optional<VoiceHandle> Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceHandle voice) override;
    void SetPaused(VoiceHandle voice, bool paused) override;
    void SetVolume(VoiceHandle voice, float volume) override;
    bool HasEnded(VoiceHandle voice, double playedSeconds, double durationSeconds) override;
    void SetAllPaused(bool paused) override;
    void SetMasterVolume(float volume) override;

private:
    // A voice as its source knows it: waiting for the output (no Started yet) or playing on it.
    struct Voice {
        Ref<AudioClip> Clip;
        float Volume = 1.0f;
        float Pitch = 1.0f;
        bool Loop = false;
        bool Paused = false;
        std::optional<VoiceHandle> Started;
        bool Ended = false;
    };

    State Take();
    Voice* Find(VoiceHandle voice);

    std::future<std::unique_ptr<AudioBackend>> _opening;
    std::string _openError;
    std::unique_ptr<AudioBackend> _output;
    State _state = State::Opening;
    std::string _error;
    // By serial, so waiting sounds start in the order they were asked for.
    std::map<std::uint64_t, Voice> _voices;
    bool _allPaused = false;
    std::optional<float> _masterVolume;
};

} // namespace engine
