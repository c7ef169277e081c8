/*
 * Plays one clip at a time through the current audio system, moving from Stopped to Waiting to
 * Playing and back. Schedule copies the settings the playback will use and starts the timer;
 * Refresh then makes the moves that depend on time, starting the voice when the delay is over and
 * stopping when it has ended. Update calls Refresh, and so do the queries, so answers are current
 * between frames. A voice is reached only through the audio system that was current when playback
 * was scheduled.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::OnEnable() {
    if (PlayOnAwake && Clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    Refresh();
    if (_state != State::Playing)
        return;
    // Volume and Mute may change during play, but the backend is called only when the result
    // differs. Refresh has just found the system open, so System() is not null here.
    const float volume = EffectiveVolume();
    if (volume != _appliedVolume) {
        System()->Backend().SetVolume(_voice, volume);
        _appliedVolume = volume;
    }
}

void AudioSource::Play() {
    Schedule(0.0);
}

void AudioSource::PlayDelayed(float seconds) {
    // A negative, NaN or infinite delay means playing at once.
    Schedule(std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0);
}

void AudioSource::Schedule(double delay) {
    const auto refuse = [this](const std::string& reason) {
        Log::Warning("AudioSource on '" + GetSceneObject().Path() + "' " + reason);
    };
    if (!IsActiveAndEnabled())
        return refuse("is disabled and cannot play");
    if (!Clip)
        return refuse("has no clip to play");
    AudioSystem* system = AudioSystem::TryCurrent();
    if (!system)
        return refuse("finds no open audio system and stays silent");

    // Must come before the generation and clip are replaced: Release needs the old generation to
    // find the old voice, and it clears _playingClip.
    Stop();
    _systemGeneration = system->Generation();
    _playingClip = Clip;
    _clipLength = Clip->LengthSeconds();
    // Pitch and loop are fixed here for the whole playback; later changes to the fields apply from
    // the next Play.
    _playingPitch = std::isfinite(Pitch) ? std::clamp(Pitch, MinimumPitch, MaximumPitch) : 1.0f;
    _playingLoop = Loop;
    // The start may lie ahead on the audio clock: at time 10 with a delay of 2 it is 12, and
    // Refresh waits until Played reaches 0.
    _timer.Restart(system->Now() + delay);
    _state = State::Waiting;
    // The voice starts in the first frame after the delay; an idle frame loop must not sleep past it.
    if (Engine* engine = Engine::TryCurrent(); engine && delay > 0)
        engine->WakeAfter(delay);
    // Without a delay this starts the voice now rather than at the next Update.
    Refresh();
}

void AudioSource::Stop() {
    Release();
    _state = State::Stopped;
    _paused = false;
}

void AudioSource::Pause() {
    // Settles a voice that has already ended, so that it becomes stopped and not paused. Pausing
    // while still waiting holds the remaining delay as well.
    Refresh();
    AudioSystem* system = System();
    if (_state == State::Stopped || _paused || !system)
        return;
    _paused = true;
    _timer.Pause(system->Now());
    if (_state == State::Playing)
        system->Backend().SetPaused(_voice, true);
}

void AudioSource::UnPause() {
    AudioSystem* system = System();
    if (!_paused || !system)
        return;
    _paused = false;
    _timer.Resume(system->Now());
    if (_state == State::Playing)
        system->Backend().SetPaused(_voice, false);
    // The timer runs again by now, so a delay that is already over starts its voice here.
    Refresh();
}

bool AudioSource::IsPlaying() {
    Refresh();
    // A source still waiting out its delay counts as playing.
    return _state != State::Stopped && !_paused;
}

float AudioSource::Time() {
    Refresh();
    AudioSystem* system = System();
    if (_state != State::Playing || !system)
        return 0.0f;
    // Position is played time times pitch: 3 s at pitch 2 is 6 s, which in a 4 s clip reads as 2
    // when looping and 4 when not.
    const double position = std::max(0.0, Played(*system) * _playingPitch);
    return static_cast<float>(_playingLoop ? std::fmod(position, _clipLength) : std::min(position, _clipLength));
}

void AudioSource::Refresh() {
    if (_state == State::Stopped)
        return;
    AudioSystem* system = System();
    if (!system) {
        // The system that played this source has closed: its voices are gone with it.
        _state = State::Stopped;
        _paused = false;
        return;
    }
    if (_state == State::Waiting && !_paused && Played(*system) >= 0.0)
        StartVoice(*system);
    // Not an else branch, as the voice may have been started just above. A 4 s clip at pitch 2 is
    // reported as lasting 2 s.
    if (_state == State::Playing && !_playingLoop &&
        system->Backend().HasEnded(_voice, Played(*system), _clipLength / _playingPitch)) {
        Release();
        _state = State::Stopped;
        _paused = false;
    }
}

void AudioSource::StartVoice(AudioSystem& system) {
    // The clip may have been destroyed during the delay. That, or a backend that cannot play it,
    // stops the source with no retry.
    const AudioClip* clip = _playingClip.Get();
    std::optional<VoiceHandle> voice =
        clip ? system.Backend().Play(*clip, EffectiveVolume(), _playingPitch, _playingLoop) : std::nullopt;
    if (!voice) {
        _state = State::Stopped;
        return;
    }
    _voice = *voice;
    _appliedVolume = EffectiveVolume();
    _state = State::Playing;
}

// Reads _state but does not change it, so callers must set Stopped afterwards; setting it first
// would leave the voice playing.
void AudioSource::Release() {
    if (_state == State::Playing)
        if (AudioSystem* system = System())
            system->Backend().Stop(_voice);
    _voice = {};
    // What no longer plays need not be kept from being unloaded.
    _playingClip.Reset();
}

AudioSystem* AudioSource::System() const {
    AudioSystem* system = AudioSystem::TryCurrent();
    // A system opened later has another generation, and the voice held here means nothing to it.
    return system && system->Generation() == _systemGeneration ? system : nullptr;
}

float AudioSource::EffectiveVolume() const {
    // clamp would let a NaN volume through, so any non-finite value is silent.
    return Mute || !std::isfinite(Volume) ? 0.0f : std::clamp(Volume, 0.0f, 1.0f);
}

double AudioSource::Played(const AudioSystem& system) const {
    return _timer.Elapsed(system.Now());
}

// The settings are reflected as fields; the playback state is listed as left out because it
// belongs to the running audio system.
void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    type.Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Field("Pitch", &AudioSource::Pitch)
        .Field("Loop", &AudioSource::Loop)
        .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
        .Field("Mute", &AudioSource::Mute)
        .Field("SpatialBlend", &AudioSource::SpatialBlend)
        .Field("PanStereo", &AudioSource::PanStereo)
        .NotReflected("_state")
        .NotReflected("_paused")
        .NotReflected("_timer")
        .NotReflected("_voice")
        .NotReflected("_systemGeneration")
        .NotReflected("_playingClip")
        .NotReflected("_clipLength")
        .NotReflected("_playingPitch")
        .NotReflected("_playingLoop")
        .NotReflected("_appliedVolume");
}

} // namespace engine
