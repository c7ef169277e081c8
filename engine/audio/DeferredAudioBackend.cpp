/*
 * Queues sounds and settings until an opener thread delivers the real output, then replays them
 * onto it and forwards. Until then Play records a Voice under a placeholder handle, and the other
 * calls edit that record. Poll, also run by Play and HasEnded, notices the finished opener, and
 * Take moves the state on from Opening, once. Voices that waited keep being translated through
 * _voices until they are stopped or found ended, while later ones use the output's own handles.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

#include <chrono>
#include <exception>

namespace engine {

DeferredAudioBackend::DeferredAudioBackend(Opener opener) {
    // The error travels with the future: written before the result is set, read after it is taken.
    _opening = std::async(std::launch::async, [opener = std::move(opener), error = &_openError] {
        try {
            return opener(*error);
        } catch (const std::exception& failure) {
            *error = failure.what();
            return std::unique_ptr<AudioBackend>();
        }
    });
}

DeferredAudioBackend::~DeferredAudioBackend() {
    // Voices first, while their output is still there.
    for (auto& [serial, voice] : _voices)
        if (voice.Started && _output)
            _output->Stop(*voice.Started);
    _voices.clear();
    // The opener writes to _openError, which is destroyed before _opening because it is declared
    // after it, so the thread has to be finished before any member goes. After Take the future is
    // no longer valid and there is nothing to wait for.
    if (_opening.valid())
        _opening.wait();
}

DeferredAudioBackend::State DeferredAudioBackend::Poll() {
    // The state is tested first because get() in Take leaves the future without a result, and
    // wait_for must not be called on it then.
    if (_state != State::Opening || _opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return _state;
    return Take();
}

DeferredAudioBackend::State DeferredAudioBackend::Wait() {
    if (_state != State::Opening)
        return _state;
    return Take();
}

// Runs once, as get() empties the future. The settings go to the output before the voices do, so a
// voice starting under a global pause is held from its start.
DeferredAudioBackend::State DeferredAudioBackend::Take() {
    // The opener's error is complete once its result is.
    _output = _opening.get();
    if (_output) {
        _state = State::Open;
    } else {
        _output = std::make_unique<NullAudioBackend>();
        _error = _openError.empty() ? "the output could not be opened" : _openError;
        _state = State::Failed;
    }
    // Left alone if nobody set a volume, so the output keeps its own default.
    if (_masterVolume)
        _output->SetMasterVolume(*_masterVolume);
    if (_allPaused)
        _output->SetAllPaused(true);
    for (auto& [serial, voice] : _voices) {
        const AudioClip* clip = voice.Clip.Get();
        voice.Started = clip ? _output->Play(*clip, voice.Volume, voice.Pitch, voice.Loop) : std::nullopt;
        // One that could not start (its clip gone, the output refusing it) has ended, as its source will hear.
        voice.Ended = !voice.Started;
        if (voice.Started && voice.Paused)
            _output->SetPaused(*voice.Started, true);
    }
    return _state;
}

DeferredAudioBackend::Voice* DeferredAudioBackend::Find(VoiceHandle voice) {
    const auto it = _voices.find(voice.Serial);
    return it == _voices.end() ? nullptr : &it->second;
}

std::string_view DeferredAudioBackend::Name() const {
    return _output ? _output->Name() : "opening";
}

std::optional<VoiceHandle> DeferredAudioBackend::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    Poll();
    // Once open, voices are the output's own: only those that waited need translating.
    if (_output)
        return _output->Play(clip, volume, pitch, loop);
    // Channel -1 exists on no mixer, so once the entry is erased a late call with this handle is
    // forwarded and matches no voice there.
    const VoiceHandle handle{-1, NextSerial()};
    _voices.emplace(handle.Serial, Voice{Ref<AudioClip>(const_cast<AudioClip*>(&clip)), volume, pitch, loop});
    return handle;
}

void DeferredAudioBackend::Stop(VoiceHandle voice) {
    Voice* waited = Find(voice);
    if (!waited) {
        if (_output)
            _output->Stop(voice);
        return;
    }
    if (waited->Started)
        _output->Stop(*waited->Started);
    // Without its entry a voice that is still waiting is not seen by Take and so never starts.
    _voices.erase(voice.Serial);
}

void DeferredAudioBackend::SetPaused(VoiceHandle voice, bool paused) {
    if (Voice* waited = Find(voice)) {
        // Recorded even before the output exists, for Take to apply when it starts the voice.
        waited->Paused = paused;
        if (waited->Started)
            _output->SetPaused(*waited->Started, paused);
    } else if (_output) {
        _output->SetPaused(voice, paused);
    }
}

void DeferredAudioBackend::SetVolume(VoiceHandle voice, float volume) {
    if (Voice* waited = Find(voice)) {
        waited->Volume = volume;
        if (waited->Started)
            _output->SetVolume(*waited->Started, volume);
    } else if (_output) {
        _output->SetVolume(voice, volume);
    }
}

bool DeferredAudioBackend::HasEnded(VoiceHandle voice, double playedSeconds, double durationSeconds) {
    Poll();
    Voice* waited = Find(voice);
    if (!waited)
        return _output ? _output->HasEnded(voice, playedSeconds, durationSeconds) : true;
    // A sound still waiting for the output has not begun, let alone ended.
    if (!waited->Ended && !waited->Started)
        return false;
    if (!waited->Ended && !_output->HasEnded(*waited->Started, playedSeconds, durationSeconds))
        return false;
    // The entry is dropped with the first report of the end; asking again goes to the output with
    // the placeholder handle.
    _voices.erase(voice.Serial);
    return true;
}

void DeferredAudioBackend::SetAllPaused(bool paused) {
    _allPaused = paused;
    if (_output)
        _output->SetAllPaused(paused);
}

void DeferredAudioBackend::SetMasterVolume(float volume) {
    _masterVolume = volume;
    if (_output)
        _output->SetMasterVolume(volume);
}

} // namespace engine
