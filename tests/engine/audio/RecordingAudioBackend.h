/*
 * Provides an audio output that makes no sound and writes the calls that change playback as text
 * lines into a list owned by the test. Play files the clip's name under a new serial, and later
 * calls on that voice look the name up again for their own line. Asking for the name or whether a
 * voice has ended leaves no line.
 */
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::testing {

// Keeps time as the null backend does and notes every call as "<call> <clip or voice> [value]", so tests can
// check what reached the output, also after the source that made the calls is gone.
class RecordingAudioBackend final : public AudioBackend {
public:
    // The list is borrowed and must outlive this backend.
    explicit RecordingAudioBackend(std::vector<std::string>& calls) : _calls(&calls) {}

    std::string_view Name() const override { return "recording"; }
    std::optional<VoiceHandle> Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
        // No mixer channel is involved, so the channel is -1 and the serial alone identifies the
        // voice.
        const VoiceHandle voice{-1, NextSerial()};
        // Stores a copy of the name, so later lines can name the voice after its clip is
        // destroyed. Entries stay after Stop.
        _names[voice.Serial] = clip.Name();
        Note("Play " + clip.Name() + " " + Format(volume) + " pitch " + Format(pitch) + (loop ? " loop" : ""));
        return voice;
    }
    void Stop(VoiceHandle voice) override { Note("Stop " + NameOf(voice)); }
    void SetPaused(VoiceHandle voice, bool paused) override { Note((paused ? "Pause " : "Resume ") + NameOf(voice)); }
    void SetVolume(VoiceHandle voice, float volume) override { Note("Volume " + NameOf(voice) + " " + Format(volume)); }
    bool HasEnded(VoiceHandle, double playedSeconds, double durationSeconds) override {
        return playedSeconds >= durationSeconds;
    }
    void SetAllPaused(bool paused) override { Note(paused ? "PauseAll" : "ResumeAll"); }
    void SetMasterVolume(float volume) override { Note("Master " + Format(volume)); }

private:
    // Two fixed decimals hide float rounding: 0.6f becomes "0.60".
    static std::string Format(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }
    std::string NameOf(VoiceHandle voice) const {
        const auto found = _names.find(voice.Serial);
        // A serial this backend never issued shows up as "?" in the line.
        return found != _names.end() ? found->second : "?";
    }
    void Note(std::string line) { _calls->push_back(std::move(line)); }

    std::vector<std::string>* _calls;
    std::unordered_map<std::uint64_t, std::string> _names;
};

} // namespace engine::testing
