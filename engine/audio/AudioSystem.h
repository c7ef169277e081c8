#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PausableTimer.h"
#include "engine/core/SingleInstance.h"
#include "engine/runtime/TickRequest.h"

#include <cstdint>
#include <memory>

namespace engine {

// The app's sound output. Open one at start and let it go at quit (after the Engine); exactly one exists at a
// time and is reachable as AudioSystem::Current(). Sources play through it; without one they stay silent.
//
// Audio time is the engine clock's unscaled time less the spans the system was paused, so sounds, delays and
// playback positions keep to the frame loop (and to the virtual clock in headless runs). Main thread only.
class DeferredAudioBackend;

class AudioSystem : public SingleInstance<AudioSystem, "AudioSystem"> {
public:
    enum class Output { Device, Null };
    enum class Opening { Wait, InBackground };

    // With Output::Device, opens SDL_mixer on the default device at 44.1 kHz stereo; when that fails, logs
    // "Audio device unavailable, sounds are silent: <reason>" and uses the null backend. Output::Null never
    // touches a device (tests). Opening::InBackground returns at once and opens the device on a thread of its
    // own (which can take a tenth of a second); the output is Null until Update finds it open, and sounds asked
    // for meanwhile start then. SDL's video must be initialised before, so the opener only adds the audio
    // subsystem.
    explicit AudioSystem(Output requested = Output::Device, Opening opening = Opening::Wait);
    // Plays through the given backend, reported as Output::Null (tests observe the calls with their own).
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();

    Output ActiveOutput() const { return _output; }
    // Once a frame: takes a device opened in the background as soon as it is there.
    void Update();
    AudioBackend& Backend() { return *_backend; }
    // Differs between systems opened one after another, so a source can tell a voice of an earlier one.
    std::uint64_t Generation() const { return _generation; }

    double Now() const;

    float MasterVolume() const { return _masterVolume; }
    // Clamped to 0..1.
    void SetMasterVolume(float volume);

    // Pauses every sound and audio time with it, as on application pause; resuming keeps sources paused on
    // their own paused.
    bool Paused() const { return _timer.Paused(); }
    void SetPaused(bool paused);

private:
    static double EngineTime();

    std::unique_ptr<AudioBackend> _backend;
    DeferredAudioBackend* _opening = nullptr;
    // Frames keep coming while the device opens, so the sounds waiting for it start as soon as it is there.
    TickRequest _waitingForDevice;
    Output _output = Output::Null;
    std::uint64_t _generation;
    float _masterVolume = 1.0f;
    PausableTimer _timer;
};

} // namespace engine
