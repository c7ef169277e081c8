#pragma once

#include <string>
#include <vector>

namespace gridgami::pipeline {

struct TextRun {
    std::string utf8;
    bool rightToLeft = false;
    // ISO 15924 code for shaping: "Hebr", "Cyrl" or "Latn".
    std::string script;
};

// Splits one line of UTF-8 text into directional runs with FriBidi and returns them in visual order, left to
// right, each still in logical order inside (the shaper lays out a right-to-left run itself). The paragraph
// direction follows the first strong character. Throws PipelineError for text that is not UTF-8.
std::vector<TextRun> VisualRuns(const std::string& utf8);

} // namespace gridgami::pipeline
