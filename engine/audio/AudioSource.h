#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/PausableTimer.h"
#include "engine/core/Ref.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

template <class T>
class TypeBuilder;

class AudioSystem;

// Plays one clip at a time through the current AudioSystem; many sources play at once. Volume and Mute apply
// from the next frame while playing; Clip, Pitch and Loop are read when playback starts. SpatialBlend and
// PanStereo are kept as settings only: playback is 2-D. The source stops when it is disabled, deactivated or
// destroyed. Times are in audio time (AudioSystem::Now). Owned by its scene object; main thread only.
class AudioSource final : public Component {
public:
    static void Reflect(TypeBuilder<AudioSource>& type);

    static constexpr float MinimumPitch = 0.1f;
    static constexpr float MaximumPitch = 3.0f;

    AssetRef<AudioClip> Clip;
    float Volume = 1.0f;
    // Clamped to MinimumPitch..MaximumPitch when playback starts.
    float Pitch = 1.0f;
    bool Loop = false;
    // Plays the clip each time the source becomes enabled and active.
    bool PlayOnAwake = true;
    bool Mute = false;
    float SpatialBlend = 0.0f;
    float PanStereo = 0.0f;

    // Starts the clip from its beginning, replacing what this source played. A source that is disabled or
    // inactive, has no clip, or finds no AudioSystem logs a warning and stays silent.
    void Play();
    // Plays after `seconds` of audio time; the source counts as playing meanwhile.
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();
    // True from Play (or PlayDelayed) until the clip ends by itself, unless looping, or Stop; false while paused.
    bool IsPlaying();
    // The playback position in seconds within the clip; 0 while stopped or waiting for a delayed start.
    float Time();

    std::string TypeName() const override { return "AudioSource"; }

    ~AudioSource() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Waiting, Playing };

    void Schedule(double delay);
    // Starts a delayed voice once it is due and forgets a voice that has ended, so that every query sees the
    // state as of now rather than as of the last Update.
    void Refresh();
    void StartVoice(AudioSystem& system);
    void Release();
    AudioSystem* System() const;
    float EffectiveVolume() const;
    double Played(const AudioSystem& system) const;

    State _state = State::Stopped;
    bool _paused = false;
    PausableTimer _timer;
    VoiceHandle _voice;
    std::uint64_t _systemGeneration = 0;
    AssetRef<AudioClip> _playingClip;
    double _clipLength = 0;
    float _playingPitch = 1.0f;
    bool _playingLoop = false;
    float _appliedVolume = -1.0f;
};

} // namespace engine
