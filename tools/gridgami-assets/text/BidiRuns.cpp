/*
 * Cuts a line of text into runs of one direction and puts them in the order they appear on screen.
 * FriBidi decodes the text and gives each character an embedding level; neighbours with equal
 * levels form a run, and the runs are reordered while the characters inside them stay as they
 * were. Each run is then encoded back to UTF-8 with its direction and script.
 */
#include "tools/gridgami-assets/text/BidiRuns.h"

#include "tools/gridgami-assets/core/PipelineError.h"

#include <algorithm>
#include <fribidi.h>

namespace gridgami::pipeline {
namespace {

// The first Hebrew or Cyrillic character decides for the whole run. Digits, punctuation and
// everything else count as "Latn".
std::string ScriptOf(const std::vector<FriBidiChar>& text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] >= 0x0590 && text[i] <= 0x05FF)
            return "Hebr";
        if (text[i] >= 0x0400 && text[i] <= 0x04FF)
            return "Cyrl";
    }
    return "Latn";
}

// Half-open range of code points in the logical text, not of UTF-8 bytes.
struct LevelRun {
    std::size_t from;
    std::size_t to;
    FriBidiLevel level;
};

} // namespace

std::vector<TextRun> VisualRuns(const std::string& utf8) {
    // Every code point takes at least one byte in UTF-8, so the byte count is always room enough.
    std::vector<FriBidiChar> text(utf8.size() + 1);
    const FriBidiStrIndex length = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                              static_cast<FriBidiStrIndex>(utf8.size()), text.data());
    text.resize(static_cast<std::size_t>(length));
    if (text.empty())
        return {};
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    fribidi_get_bidi_types(text.data(), length, types.data());
    fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        throw PipelineError("cannot lay out the text '" + utf8 + "' in both directions");

    std::vector<LevelRun> runs;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (runs.empty() || runs.back().level != levels[i])
            runs.push_back({i, i + 1, levels[i]});
        else
            runs.back().to = i + 1;
    }
    // Rule L2 of the bidirectional algorithm: from the highest level down to the lowest odd one, reverse every
    // sequence of runs at that level or above.
    const FriBidiLevel highest =
        std::max_element(runs.begin(), runs.end(), [](auto& a, auto& b) { return a.level < b.level; })->level;
    // Stays at the highest level when no run is odd. For purely left-to-right text that is 0, and
    // the "level > 0" test below then skips the reordering.
    FriBidiLevel lowestOdd = highest;
    for (const LevelRun& run : runs)
        if (run.level % 2 == 1)
            lowestOdd = std::min(lowestOdd, run.level);
    // For runs with levels 1, 2, 1, as when a Latin word stands inside a Hebrew sentence, level 2
    // reverses only the middle run, which changes nothing, and level 1 reverses all three, so the
    // run that comes first in the text ends up rightmost.
    for (int level = highest; level >= lowestOdd && level > 0; --level)
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < runs.size() && runs[end].level >= level)
                ++end;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }

    std::vector<TextRun> visual;
    for (const LevelRun& run : runs) {
        // A code point takes up to 4 bytes in UTF-8, and FriBidi adds a terminating zero.
        std::vector<char> out((run.to - run.from) * 4 + 1);
        const FriBidiStrIndex bytes = fribidi_unicode_to_charset(
            FRIBIDI_CHAR_SET_UTF8, text.data() + run.from, static_cast<FriBidiStrIndex>(run.to - run.from), out.data());
        // Odd embedding levels are right-to-left, even ones left-to-right.
        visual.push_back({std::string(out.data(), static_cast<std::size_t>(bytes)), run.level % 2 == 1,
                          ScriptOf(text, run.from, run.to)});
    }
    return visual;
}

} // namespace gridgami::pipeline
