#pragma once

#include "tools/gridgami-assets/sound/Instrument.h"
#include "tools/gridgami-assets/sound/NoteSequence.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gridgami::pipeline {

struct Track {
    std::string instrument;
    std::vector<Note> notes;
    // Share of each note's length that is held before the release starts.
    double gate = 0.9;
    double gain = 1.0;
};

// A sound described as instruments playing note tracks at a tempo (format in docs/assets.md). A looped recipe
// lasts exactly loopBeats; a note that rings past the end continues at the start, so the loop has no seam.
struct SoundRecipe {
    std::string name;
    int sampleRate = 44100;
    double tempo = 120.0;
    bool loop = false;
    double loopBeats = 0.0;
    double loudnessDb = -18.0;
    double ceiling = 0.89; // -1 dBFS
    double echoSeconds = 0.0;
    double echoFeedback = 0.0;
    double echoMix = 0.0;
    std::map<std::string, Instrument> instruments;
    std::vector<Track> tracks;

    double SecondsPerBeat() const { return 60.0 / tempo; }
};

// Throws PipelineError naming the recipe and the field that is wrong.
SoundRecipe ParseSoundRecipe(const nlohmann::json& json, const std::string& name);
SoundRecipe LoadSoundRecipe(const std::filesystem::path& path);

// The mix before normalisation. A looped recipe renders one period with tails wrapped to the start (wrap) or,
// for checking, repetitions periods played straight through with no wrapping.
std::vector<float> RenderMix(const SoundRecipe& recipe, bool wrap, int repetitions = 1);

// The finished sound: the wrapped mix of a loop (or the whole effect), normalised to the recipe's loudness.
std::vector<float> RenderSound(const SoundRecipe& recipe);

} // namespace gridgami::pipeline
