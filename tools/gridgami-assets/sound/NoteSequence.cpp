/*
 * Turns the sequencer's text into timed notes. ParseSteps reads it token by token into steps, each
 * a length in beats with the frequencies that NoteFrequency works out for its pitch names.
 * ParseNotes and SequenceBeats both add up those same steps, so the length one reports matches the
 * beat positions the other gives out. Malformed input ends in a PipelineError.
 */
#include "tools/gridgami-assets/sound/NoteSequence.h"

#include "tools/gridgami-assets/core/PipelineError.h"

#include <cmath>
#include <sstream>

namespace gridgami::pipeline {
namespace {

// A rest keeps its beats and leaves frequencies empty, so it still moves time forward.
struct Step {
    std::vector<double> frequencies;
    double beats = 0.0;
};

std::vector<Step> ParseSteps(const std::string& text) {
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|")
            continue;
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos)
            throw PipelineError("note step '" + token + "' needs a length, as in C5:1");
        Step step;
        try {
            std::size_t used = 0;
            step.beats = std::stod(token.substr(colon + 1), &used);
            // stod stops at the first character it cannot use, so "C5:1x" is caught here: 1
            // character used out of 2.
            if (used != token.size() - colon - 1)
                throw std::invalid_argument("trailing characters");
        } catch (const std::exception&) {
            throw PipelineError("note step '" + token + "' has no valid length");
        }
        // The negated test also refuses NaN, which stod accepts and which would pass a plain "<=
        // 0" check.
        if (!(step.beats > 0.0))
            throw PipelineError("note step '" + token + "' has no positive length");
        const std::string pitch = token.substr(0, colon);
        if (pitch != "r") {
            std::size_t from = 0;
            // "<=" lets an empty name through after a trailing '+': for "C5+" from becomes 3, the
            // name is empty and NoteFrequency throws.
            while (from <= pitch.size()) {
                const std::size_t plus = pitch.find('+', from);
                const std::string name =
                    pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                step.frequencies.push_back(NoteFrequency(name));
                if (plus == std::string::npos)
                    break;
                from = plus + 1;
            }
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace

double NoteFrequency(const std::string& name) {
    static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw PipelineError("'" + name + "' is not a note name such as C5, Bb3 or F#4");
    int semitone = Semitones[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8')
        throw PipelineError("'" + name + "' is not a note name such as C5, Bb3 or F#4");
    const int octave = name[at] - '0';
    // Octaves start at C and A is semitone 9, hence the -9. C5 gives 12 + 0 - 9 = 3, about 523.25
    // Hz; Cb4 gives -10, the same pitch as B3.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

std::vector<Note> ParseNotes(const std::string& text, int repeat) {
    const std::vector<Step> steps = ParseSteps(text);
    std::vector<Note> notes;
    double beat = 0.0;
    for (int r = 0; r < repeat; ++r)
        for (const Step& step : steps) {
            if (!step.frequencies.empty())
                notes.push_back({beat, step.beats, step.frequencies});
            beat += step.beats;
        }
    return notes;
}

double SequenceBeats(const std::string& text) {
    double beats = 0.0;
    for (const Step& step : ParseSteps(text))
        beats += step.beats;
    return beats;
}

} // namespace gridgami::pipeline
