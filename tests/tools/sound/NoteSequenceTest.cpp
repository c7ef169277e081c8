/*
 * Checks how note names become frequencies and how a written sequence becomes timed notes.
 * Malformed names, lengths and chords must end in a PipelineError rather than a silent default.
 */
#include "tools/gridgami-assets/sound/NoteSequence.h"

#include "tools/gridgami-assets/core/PipelineError.h"

#include <gtest/gtest.h>

namespace gridgami::pipeline {
namespace {

TEST(NoteSequence, NamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        double hertz;
    };
    // A5 is twice A4, one octave up. Cb4 lies a semitone below C4, so its flat crosses into the
    // octave below and gives the pitch of B3.
    const Case cases[] = {{"A4", 440.0},    {"A5", 880.0},  {"C4", 261.626}, {"Bb3", 233.082},
                          {"C#5", 554.365}, {"B1", 61.735}, {"Cb4", 246.942}};
    for (const Case& c : cases)
        EXPECT_NEAR(NoteFrequency(c.name), c.hertz, 0.001) << c.name;
    for (const char* bad : {"", "H4", "A", "A44", "a4", "A#", "A9"})
        EXPECT_THROW(NoteFrequency(bad), PipelineError) << bad;
}

TEST(NoteSequence, StepsAdvanceByTheirBeatsAndRestsLeaveGaps) {
    // One pass lasts 1 + 0.5 + 1.5 = 3 beats. The rest makes no note and the chord makes one, so
    // two passes give four notes, starting at beats 0, 1.5, 3 and 4.5.
    const std::vector<Note> notes = ParseNotes("C4:1 r:0.5 | E4+G4:1.5", 2);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].startBeat, 0.0);
    EXPECT_EQ(notes[1].startBeat, 1.5);
    EXPECT_EQ(notes[1].frequencies.size(), 2u);
    EXPECT_EQ(notes[2].startBeat, 3.0);
    EXPECT_EQ(notes[3].beats, 1.5);
    EXPECT_EQ(SequenceBeats("C4:1 r:0.5 | E4+G4:1.5"), 3.0);
    for (const char* bad : {"C4:0", "C4:-1", "C4:x", "C4:1x", "C4+:1"})
        EXPECT_THROW(ParseNotes(bad), PipelineError) << bad;
}

} // namespace
} // namespace gridgami::pipeline
