#pragma once

#include <string>
#include <vector>

namespace gridgami::pipeline {

struct Note {
    double startBeat = 0.0;
    double beats = 0.0;
    // Several for a chord, none for a rest (rests are not returned).
    std::vector<double> frequencies;
};

// Frequency of a note name in scientific pitch ("A4" = 440 Hz, "Bb3", "C#5"); throws PipelineError otherwise.
double NoteFrequency(const std::string& name);

// The sequencer's notation: space-separated steps "PITCH:BEATS", where PITCH is a note name, several joined by
// '+' for a chord, or 'r' for a rest; '|' marks bars for the reader and is skipped. The text is played repeat
// times in a row. Throws PipelineError naming the step that is malformed.
std::vector<Note> ParseNotes(const std::string& text, int repeat = 1);

// Beats the text lasts, played once.
double SequenceBeats(const std::string& text);

} // namespace gridgami::pipeline
