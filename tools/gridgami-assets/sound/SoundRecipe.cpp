/*
 * Reads a sound recipe from JSON and renders it to samples. ParseSoundRecipe fills in defaults and
 * checks the values, so that RenderMix can look up instruments and divide by the tempo without
 * checking again. RenderMix places every note in one buffer, either a ring of one loop period or a
 * straight line with room for the tail, and then lays the echo over the sum. RenderSound takes the
 * ring form for loops and normalises last, so the loudness target covers the echo too.
 */
#include "tools/gridgami-assets/sound/SoundRecipe.h"

#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/core/PipelineError.h"
#include "tools/gridgami-assets/sound/Mixdown.h"

#include <cmath>

namespace gridgami::pipeline {
namespace {

// A missing key gives the fallback, but a key that is present with an unusable value, null
// included, is an error and does not fall back. where starts the message, so it should say which
// part of the recipe is being read.
template <typename T>
T Field(const nlohmann::json& object, const char* key, T fallback, const std::string& where) {
    if (!object.contains(key))
        return fallback;
    try {
        return object.at(key).get<T>();
    } catch (const nlohmann::json::exception&) {
        throw PipelineError(where + ": field \"" + key + "\" has the wrong type");
    }
}

Instrument ParseInstrument(const nlohmann::json& json, const std::string& where) {
    if (!json.is_object())
        throw PipelineError(where + " is not an object");
    Instrument instrument;
    try {
        instrument.wave = ParseWaveform(Field<std::string>(json, "wave", "sine", where));
    } catch (const PipelineError& error) {
        throw PipelineError(where + ": " + error.what());
    }
    // The fallbacks are the values a fresh Instrument already holds, so its member initialisers
    // are the one place to change a default.
    instrument.harmonics = Field(json, "harmonics", instrument.harmonics, where);
    instrument.attack = Field(json, "attack", instrument.attack, where);
    instrument.decay = Field(json, "decay", instrument.decay, where);
    instrument.sustain = Field(json, "sustain", instrument.sustain, where);
    instrument.release = Field(json, "release", instrument.release, where);
    instrument.gain = Field(json, "gain", instrument.gain, where);
    instrument.glide = Field(json, "glide", instrument.glide, where);
    instrument.lowpass = Field(json, "lowpass", instrument.lowpass, where);
    instrument.lowpassEnd = Field(json, "lowpassEnd", instrument.lowpassEnd, where);
    instrument.vibratoDepth = Field(json, "vibratoDepth", instrument.vibratoDepth, where);
    instrument.vibratoRate = Field(json, "vibratoRate", instrument.vibratoRate, where);
    if (instrument.attack <= 0 || instrument.decay <= 0 || instrument.release < 0 || instrument.glide <= 0 ||
        instrument.lowpass < 0 || instrument.sustain < 0 || instrument.sustain > 1)
        throw PipelineError(where + ": attack, decay and glide must be positive, release and lowpass not negative, "
                                    "sustain within 0..1");
    return instrument;
}

// Length that one play takes up. For an effect it is the latest end of any note, counting the
// gated hold and then the release: a 1-beat note at beat 2 with gate 0.9, tempo 120 and release
// 0.2 ends at 2.9 * 0.5 + 0.2 = 1.65 s. For a loop the notes do not matter, since tails past the
// end are wrapped. Without notes an effect has length 0.
double PeriodSeconds(const SoundRecipe& recipe) {
    if (recipe.loop)
        return recipe.loopBeats * recipe.SecondsPerBeat();
    double end = 0.0;
    for (const Track& track : recipe.tracks) {
        const Instrument& instrument = recipe.instruments.at(track.instrument);
        for (const Note& note : track.notes)
            end = std::max(end,
                           (note.startBeat + note.beats * track.gate) * recipe.SecondsPerBeat() + instrument.release);
    }
    return end;
}

// A feedback delay; on a loop the delay line runs around the ring until the feedback has died away, which is
// what the echo would hold after the loop had played for a while.
void ApplyEcho(const SoundRecipe& recipe, std::vector<float>& samples, bool circular) {
    if (recipe.echoSeconds <= 0.0 || recipe.echoMix <= 0.0 || samples.empty())
        return;
    const std::size_t delay = static_cast<std::size_t>(std::lround(recipe.echoSeconds * recipe.sampleRate));
    const std::size_t n = samples.size();
    // With a delay of 0 a cell would read itself, and with one longer than the buffer i + n -
    // delay would drop below zero and wrap around as unsigned.
    if (delay == 0 || delay >= n)
        return;
    std::vector<float> line(n, 0.0f);
    // Each pass starts from the line the previous one left, so echoes from the end of the ring
    // reach its beginning. With a delay of a quarter of the loop and feedback 0.5, four passes
    // make about 16 repeats, and what is still missing is around 0.5^16, or 0.000015.
    const int passes = circular ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            // An effect has nothing before its first sample, so the line stays silent until one
            // delay has passed.
            if (!circular && i < delay)
                continue;
            const std::size_t from = (i + n - delay) % n;
            // line holds only the echoes. With feedback 0.5 and mix 0.4, a sample comes back at
            // 0.4, 0.2, 0.1 and so on, one delay apart.
            line[i] = static_cast<float>(samples[from] + recipe.echoFeedback * line[from]);
        }
    // The echo is added only after the line is complete; adding it inside the passes would feed
    // the mixed output back in as if it were dry sound.
    for (std::size_t i = 0; i < n; ++i)
        samples[i] += static_cast<float>(recipe.echoMix * line[i]);
}

} // namespace

// Instruments are read before tracks because each track is checked against them. A recipe returned
// from here has a positive tempo and only tracks whose instrument exists, which PeriodSeconds and
// RenderMix rely on when they call at(). The ceiling is not read from the JSON and keeps its
// default.
SoundRecipe ParseSoundRecipe(const nlohmann::json& json, const std::string& name) {
    if (!json.is_object())
        throw PipelineError("sound " + name + ": the recipe is not an object");
    SoundRecipe recipe;
    recipe.name = name;
    const std::string where = "sound " + name;
    recipe.sampleRate = Field(json, "sampleRate", recipe.sampleRate, where);
    recipe.tempo = Field(json, "tempo", recipe.tempo, where);
    recipe.loop = Field(json, "loop", recipe.loop, where);
    recipe.loopBeats = Field(json, "loopBeats", recipe.loopBeats, where);
    recipe.loudnessDb = Field(json, "loudness", recipe.loudnessDb, where);
    if (json.contains("echo")) {
        const nlohmann::json& echo = json["echo"];
        recipe.echoSeconds = Field(echo, "seconds", 0.0, where + " echo");
        recipe.echoFeedback = Field(echo, "feedback", 0.0, where + " echo");
        recipe.echoMix = Field(echo, "mix", 0.0, where + " echo");
        // Feedback well below 1 makes every repeat quieter than the last, so the few passes in
        // ApplyEcho are enough to settle the ring.
        if (recipe.echoFeedback < 0 || recipe.echoFeedback >= 0.9)
            throw PipelineError(where + ": echo feedback must be within 0..0.9");
    }
    if (recipe.sampleRate < 8000 || recipe.tempo <= 0 || (recipe.loop && recipe.loopBeats <= 0))
        throw PipelineError(where + ": needs a sample rate of at least 8000, a positive tempo and, for a loop, "
                                    "positive loopBeats");
    if (!json.contains("instruments") || !json["instruments"].is_object())
        throw PipelineError(where + ": needs an object \"instruments\"");
    for (const auto& [instrumentName, value] : json["instruments"].items())
        recipe.instruments[instrumentName] = ParseInstrument(value, where + " instrument " + instrumentName);
    if (!json.contains("tracks") || !json["tracks"].is_array() || json["tracks"].empty())
        throw PipelineError(where + ": needs a non-empty array \"tracks\"");
    for (const nlohmann::json& value : json["tracks"]) {
        Track track;
        track.instrument = Field<std::string>(value, "instrument", "", where);
        if (!recipe.instruments.contains(track.instrument))
            throw PipelineError(where + ": track plays unknown instrument '" + track.instrument + "'");
        const std::string notes = Field<std::string>(value, "notes", "", where);
        const int repeat = Field(value, "repeat", 1, where);
        try {
            track.notes = ParseNotes(notes, repeat);
            // Every track of a loop must fill it exactly, with rests counted: 4 beats of text with
            // repeat 4 fit loopBeats 16. The tolerance absorbs rounding from adding lengths such
            // as 0.1. A repeat of 0 lasts 0 beats and so fails here on a loop.
            if (recipe.loop && std::abs(SequenceBeats(notes) * repeat - recipe.loopBeats) > 1e-9)
                throw PipelineError("lasts " + std::to_string(SequenceBeats(notes) * repeat) +
                                    " beats, not loopBeats " + std::to_string(recipe.loopBeats));
        } catch (const PipelineError& error) {
            // Catches both the parser's errors and the length error above, to add which sound and
            // which track they belong to.
            throw PipelineError(where + ": track of " + track.instrument + ": " + error.what());
        }
        track.gate = Field(value, "gate", track.gate, where);
        track.gain = Field(value, "gain", track.gain, where);
        recipe.tracks.push_back(std::move(track));
    }
    return recipe;
}

SoundRecipe LoadSoundRecipe(const std::filesystem::path& path) {
    // The file name without its extension becomes the sound's name, so "win.json" is reported as
    // "win".
    return ParseSoundRecipe(ReadJsonFile(path), path.stem().string());
}

std::vector<float> RenderMix(const SoundRecipe& recipe, bool wrap, int repetitions) {
    const double period = PeriodSeconds(recipe);
    // Rounded once to whole samples, so that each play starts at an exact multiple of it. 16 beats
    // at tempo 120 last 8 s, or 352800 samples at 44100 Hz.
    const auto periodSamples = static_cast<std::size_t>(std::lround(period * recipe.sampleRate));
    const bool ring = wrap && recipe.loop;
    // Effects play once whatever repetitions says. On a ring, leave repetitions at 1: further
    // plays land on the same samples and add to them.
    const int plays = recipe.loop ? std::max(1, repetitions) : 1;
    double tail = 0.0;
    for (const auto& [name, instrument] : recipe.instruments)
        tail = std::max(tail, instrument.release);
    // The straight form gets room for the longest release after the last period; the ring needs
    // none, because its tails go back to the start.
    const std::size_t size =
        ring ? periodSamples
             : periodSamples * plays + static_cast<std::size_t>(std::ceil(tail * recipe.sampleRate)) + 1;
    std::vector<float> mix(size, 0.0f);
    if (size == 0)
        return mix;

    for (std::size_t t = 0; t < recipe.tracks.size(); ++t) {
        const Track& track = recipe.tracks[t];
        const Instrument& instrument = recipe.instruments.at(track.instrument);
        for (std::size_t n = 0; n < track.notes.size(); ++n) {
            const Note& note = track.notes[n];
            for (std::size_t f = 0; f < note.frequencies.size(); ++f) {
                // The seed depends on the note, not on the period, so every period sounds like the wrapped one.
                const auto seed = static_cast<unsigned>((t * 1000003u + n) * 31u + f);
                // Rendered once and reused for all plays, so every period gets identical samples.
                const std::vector<float> samples =
                    RenderNote(instrument, note.frequencies[f], note.beats * track.gate * recipe.SecondsPerBeat(),
                               recipe.sampleRate, seed);
                const auto noteStart =
                    static_cast<std::size_t>(std::lround(note.startBeat * recipe.SecondsPerBeat() * recipe.sampleRate));
                for (int play = 0; play < plays; ++play) {
                    const std::size_t start = noteStart + static_cast<std::size_t>(play) * periodSamples;
                    for (std::size_t i = 0; i < samples.size(); ++i) {
                        // On a ring of 352800 samples, a note starting at 350000 puts its sample
                        // 5000 at 355000 % 352800 = 2200. The modulo also holds for a note that
                        // rings for longer than a whole period.
                        const std::size_t at = ring ? (start + i) % size : start + i;
                        // Only the straight form can fail this test; whatever runs past the buffer
                        // is dropped.
                        if (at < size)
                            mix[at] += static_cast<float>(samples[i] * track.gain);
                    }
                }
            }
        }
    }
    ApplyEcho(recipe, mix, ring);
    return mix;
}

std::vector<float> RenderSound(const SoundRecipe& recipe) {
    std::vector<float> samples = RenderMix(recipe, true);
    Normalise(samples, recipe.sampleRate, recipe.loudnessDb, recipe.ceiling);
    return samples;
}

} // namespace gridgami::pipeline
