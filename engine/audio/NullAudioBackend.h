#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and keeps time only: a voice lasts exactly its duration in audio time, so whether a sound is
// playing follows the engine's (virtual) clock. Used for tests and when no audio device is available.
class NullAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "null"; }
    std::optional<VoiceHandle> Play(const AudioClip&, float, float, bool) override {
        return VoiceHandle{-1, NextSerial()};
    }
    void Stop(VoiceHandle) override {}
    void SetPaused(VoiceHandle, bool) override {}
    void SetVolume(VoiceHandle, float) override {}
    bool HasEnded(VoiceHandle, double playedSeconds, double durationSeconds) override {
        return playedSeconds >= durationSeconds;
    }
    void SetAllPaused(bool) override {}
    void SetMasterVolume(float) override {}
};

} // namespace engine
