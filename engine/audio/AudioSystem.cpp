/*
 * Chooses the backend that sounds go through and keeps the audio clock beside it. Construction
 * opens the device at once, leaves that to a DeferredAudioBackend, or adopts a given backend, and
 * it never ends with a null one. Update watches a background opening and publishes its outcome
 * once; the deferred backend stays in place afterwards and forwards. Pausing stops the timer and
 * the backend together, so positions and sounds hold at the same point.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Incremented before use, so the first system gets 1, and 0, a source's initial _systemGeneration,
// matches no system.
std::uint64_t LastGeneration = 0;

} // namespace

AudioSystem::AudioSystem(Output requested, Opening opening) : _generation(++LastGeneration) {
    if (requested == Output::Device && opening == Opening::InBackground) {
        auto deferred = std::make_unique<DeferredAudioBackend>([](std::string& error) -> std::unique_ptr<AudioBackend> {
            std::unique_ptr<AudioBackend> mixer = MixerAudioBackend::Open(error);
            // SDL keeps per-thread state (its error text) that only its own threads free when they end.
            SDL_TLSCleanup();
            return mixer;
        });
        // Borrowed: taken before the move hands ownership to _backend, and non-null only until
        // Update sees the outcome.
        _opening = deferred.get();
        _waitingForDevice.Start();
        _backend = std::move(deferred);
    } else if (requested == Output::Device) {
        std::string error;
        _backend = MixerAudioBackend::Open(error);
        if (_backend)
            _output = Output::Device;
        else
            Log::Warning("Audio device unavailable, sounds are silent: " + error);
    }
    if (!_backend)
        _backend = std::make_unique<NullAudioBackend>();
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : _backend(std::move(backend)), _generation(++LastGeneration) {
    if (!_backend)
        throw std::invalid_argument("AudioSystem needs a backend");
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Update() {
    if (!_opening)
        return;
    // Play or HasEnded may already have polled and taken the output; Poll then just returns the
    // settled state, so the outcome is still published here.
    switch (_opening->Poll()) {
    case DeferredAudioBackend::State::Opening:
        return;
    case DeferredAudioBackend::State::Open:
        _output = Output::Device;
        break;
    case DeferredAudioBackend::State::Failed:
        Log::Warning("Audio device unavailable, sounds are silent: " + _opening->Error());
        break;
    }
    _opening = nullptr;
    _waitingForDevice.Stop();
}

double AudioSystem::EngineTime() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetClock().UnscaledTime() : 0.0;
}

double AudioSystem::Now() const {
    return _timer.Elapsed(EngineTime());
}

void AudioSystem::SetMasterVolume(float volume) {
    // 1.5 becomes 1, but infinity and NaN both become 0; clamp alone would let NaN through.
    _masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    _backend->SetMasterVolume(_masterVolume);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == Paused())
        return;
    if (paused)
        _timer.Pause(EngineTime());
    else
        _timer.Resume(EngineTime());
    _backend->SetAllPaused(paused);
}

} // namespace engine
