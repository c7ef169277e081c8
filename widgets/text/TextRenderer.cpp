/*
 * Turns UTF-8 text into an image. Paragraphs splits the text, Analyse gives each character a bidi
 * level, a font face and a script, and BreakLines cuts the result into lines while it is still in
 * logical order. LayOut groups a line into runs, puts them in display order and renders each to
 * its own surface. Render copies those surfaces into the image last, because alignment needs the
 * width of the widest line. Measuring and drawing share the same fonts, whose direction and script
 * are set again before each run.
 */
#include "widgets/text/TextRenderer.h"

#include "widgets/text/FontLibrary.h"
#include "widgets/text/Utf8.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <fribidi.h>
#include <memory>
#include <vector>

namespace widgets {
namespace {

using Face = FontLibrary::Face;

// An ISO 15924 tag for HarfBuzz, or null for characters every script shares (spaces, digits, punctuation).
const char* ScriptOf(char32_t c) {
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F))
        return "Hebr";
    if (c >= 0x0400 && c <= 0x052F)
        return "Cyrl";
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F))
        return "Arab";
    if (c >= 0x0370 && c <= 0x03FF)
        return "Grek";
    // The two code points left out are the multiplication and division signs, which sit among the
    // accented Latin letters but belong to no script.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7))
        return "Latn";
    return nullptr;
}

struct Fonts {
    TTF_Font* Primary;
    TTF_Font* Fallback;

    // Needs a non-null Primary, which Render checks before anything is laid out; a missing
    // Fallback quietly becomes Primary.
    TTF_Font* Of(Face face) const { return face == Face::Primary || !Fallback ? Primary : Fallback; }
};

// One paragraph in logical order with what each character is drawn with.
struct Paragraph {
    // Levels, Faces and Scripts run parallel to Text: one entry per code point, at the same index.
    std::u32string Text;
    std::vector<FriBidiLevel> Levels;
    std::vector<Face> Faces;
    std::vector<const char*> Scripts;
    bool RightToLeft = false;
};

// Characters of one level, face and script, shaped together.
struct Run {
    // A half-open range of indices into the paragraph's Text, not into its UTF-8 form.
    std::size_t Begin = 0;
    std::size_t End = 0;
    FriBidiLevel Level = 0;
    Face FontFace = Face::Primary;
    const char* Script = nullptr;
};

struct Line {
    std::size_t Begin = 0;
    std::size_t End = 0;
};

Paragraph Analyse(std::u32string text, const Fonts& fonts) {
    Paragraph paragraph;
    paragraph.Text = std::move(text);
    const auto length = static_cast<FriBidiStrIndex>(paragraph.Text.size());
    std::vector<FriBidiChar> chars(paragraph.Text.begin(), paragraph.Text.end());
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    paragraph.Levels.assign(chars.size(), 0);
    // A neutral starting direction lets FriBidi take it from the first strong character; the call
    // below writes the resolved direction back. An empty paragraph keeps the neutral value and so
    // counts as left-to-right.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (length > 0) {
        fribidi_get_bidi_types(chars.data(), length, types.data());
        fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
        // A return of 0 means failure; level 0 throughout then shows the text in plain
        // left-to-right order.
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                                paragraph.Levels.data()) == 0)
            std::fill(paragraph.Levels.begin(), paragraph.Levels.end(), FriBidiLevel{0});
    }
    paragraph.RightToLeft = FRIBIDI_IS_RTL(direction);

    paragraph.Faces.resize(chars.size());
    paragraph.Scripts.resize(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = paragraph.Text[i];
        // Stays null for shared characters until the loop below has chosen the faces, because that
        // choice tests for null. When neither font has the character, it goes to the primary face.
        paragraph.Scripts[i] = ScriptOf(c);
        // Shared characters stay with their neighbour's face, so a space does not split a run.
        if (!paragraph.Scripts[i] && i > 0 && TTF_GlyphIsProvided32(fonts.Of(paragraph.Faces[i - 1]), c))
            paragraph.Faces[i] = paragraph.Faces[i - 1];
        else if (TTF_GlyphIsProvided32(fonts.Primary, c) || !fonts.Fallback ||
                 !TTF_GlyphIsProvided32(fonts.Fallback, c))
            paragraph.Faces[i] = Face::Primary;
        else
            paragraph.Faces[i] = Face::Fallback;
    }
    // Shared characters take the script before them; those before the first letter, the one after them.
    const auto firstLetter = std::find_if(paragraph.Scripts.begin(), paragraph.Scripts.end(),
                                          [](const char* script) { return script != nullptr; });
    // Text without a single letter, such as "123", is shaped as Latin.
    const char* previous = firstLetter == paragraph.Scripts.end() ? "Latn" : *firstLetter;
    // Carries the last script forward. In "1", space, Hebrew letter, "2", previous starts as
    // "Hebr", so all four characters end up Hebrew and the script does not split them.
    for (const char*& script : paragraph.Scripts)
        previous = script = script ? script : previous;
    return paragraph;
}

std::vector<Run> RunsOf(const Paragraph& paragraph, Line line) {
    std::vector<Run> runs;
    for (std::size_t i = line.Begin; i < line.End; ++i) {
        // Scripts are compared as pointers to the tags, not by their text.
        const bool same = !runs.empty() && runs.back().Level == paragraph.Levels[i] &&
                          runs.back().FontFace == paragraph.Faces[i] && runs.back().Script == paragraph.Scripts[i];
        if (same)
            runs.back().End = i + 1;
        else
            runs.push_back({i, i + 1, paragraph.Levels[i], paragraph.Faces[i], paragraph.Scripts[i]});
    }
    return runs;
}

// Rule L2 of the bidirectional algorithm on whole runs: from the highest level down to the lowest odd one,
// every stretch of runs at that level or above is reversed.
void ReorderForDisplay(std::vector<Run>& runs) {
    if (runs.empty())
        return;
    int highest = 0;
    // Higher than any level, so a line with no odd level never enters the loop below and keeps its
    // order.
    int lowestOdd = 256;
    for (const Run& run : runs) {
        highest = std::max(highest, static_cast<int>(run.Level));
        if (run.Level % 2 == 1)
            lowestOdd = std::min(lowestOdd, static_cast<int>(run.Level));
    }
    // Runs A to E with levels 0, 1, 2, 1, 0: level 2 reverses C alone, then level 1 reverses B C
    // D, giving A D C B E. Only whole runs move; the characters inside a right-to-left run are put
    // in order by shaping, through the direction set in Prepare.
    for (int level = highest; level >= lowestOdd && level > 0; --level)
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].Level < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < runs.size() && runs[end].Level >= level)
                ++end;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
}

// Direction and script are state of the font, which other runs use too, so this must come before
// each measuring or rendering call. Otherwise a run would be shaped with the settings of the one
// before.
void Prepare(TTF_Font* font, const Run& run) {
    TTF_SetFontDirection(font, run.Level % 2 ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, run.Script);
}

int RunWidth(const Paragraph& paragraph, const Run& run, const Fonts& fonts) {
    TTF_Font* font = fonts.Of(run.FontFace);
    Prepare(font, run);
    const std::string utf8 = EncodeUtf8(std::u32string_view(paragraph.Text).substr(run.Begin, run.End - run.Begin));
    int width = 0;
    int height = 0;
    return TTF_SizeUTF8(font, utf8.c_str(), &width, &height) == 0 ? width : 0;
}

int LineWidth(const Paragraph& paragraph, Line line, const Fonts& fonts) {
    int width = 0;
    // The sum does not depend on the order of the runs, so measuring can skip the reordering for
    // display.
    for (const Run& run : RunsOf(paragraph, line))
        width += RunWidth(paragraph, run, fonts);
    return width;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000;
}

// Greedy breaking at spaces in logical order; a word longer than the limit alone is cut where it overflows.
std::vector<Line> BreakLines(const Paragraph& paragraph, int maxWidth, const Fonts& fonts) {
    const std::size_t length = paragraph.Text.size();
    // An empty paragraph still yields one empty line, which LayOut gives the primary font's
    // height, so blank lines take up space.
    if (maxWidth <= 0 || length == 0)
        return {{0, length}};
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < length) {
        std::size_t end = begin;
        std::size_t fitted = begin;
        // Each try adds the spaces after end and the next word, then measures the whole line again
        // from begin. With room for "aa bb" but not "aa bb cc", the tries end at 2, 5 and 8; the
        // last is too wide, so the line is 0 to 5 and the next starts at 6.
        while (end < length) {
            std::size_t next = end;
            while (next < length && IsSpace(paragraph.Text[next]))
                ++next;
            while (next < length && !IsSpace(paragraph.Text[next]))
                ++next;
            if (LineWidth(paragraph, {begin, next}, fonts) > maxWidth)
                break;
            fitted = end = next;
        }
        if (fitted == begin) {
            // Not even the first word fits: take as many of its characters as do, at least one.
            fitted = begin + 1;
            while (fitted < length && !IsSpace(paragraph.Text[fitted]) &&
                   LineWidth(paragraph, {begin, fitted + 1}, fonts) <= maxWidth)
                ++fitted;
        }
        lines.push_back({begin, fitted});
        // fitted is always past begin here, so the outer loop ends. The spaces skipped at a break
        // belong to neither line, while those that open the paragraph stay in its first line.
        begin = fitted;
        while (begin < length && IsSpace(paragraph.Text[begin]))
            ++begin;
    }
    return lines;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// X counts from the left edge of the line and Top from its upper edge; the alignment offset is
// added only in Render.
struct PlacedRun {
    SurfacePtr Surface;
    int X = 0;
    int Top = 0;
};

struct LaidLine {
    std::vector<PlacedRun> Runs;
    int Width = 0;
    int Height = 0;
    bool RightToLeft = false;
};

LaidLine LayOut(const Paragraph& paragraph, Line line, const TextStyle& style, const Fonts& fonts) {
    LaidLine laid;
    laid.RightToLeft = paragraph.RightToLeft;
    std::vector<Run> runs = RunsOf(paragraph, line);
    // Starting from the primary font gives a line without runs its height. The largest ascent
    // becomes the shared baseline: with ascents of 30 and 24, the smaller face is placed 6 pixels
    // down.
    int ascent = TTF_FontAscent(fonts.Primary);
    laid.Height = TTF_FontLineSkip(fonts.Primary);
    for (const Run& run : runs) {
        ascent = std::max(ascent, TTF_FontAscent(fonts.Of(run.FontFace)));
        laid.Height = std::max(laid.Height, TTF_FontLineSkip(fonts.Of(run.FontFace)));
    }
    // Added to each line, the last one included, so it also counts towards the image height.
    laid.Height += style.SpacingY;
    // Has to precede the loop below, which hands out X positions from left to right.
    ReorderForDisplay(runs);
    const SDL_Color color{style.Color.r, style.Color.g, style.Color.b, 255};
    for (const Run& run : runs) {
        TTF_Font* font = fonts.Of(run.FontFace);
        Prepare(font, run);
        const std::string utf8 = EncodeUtf8(std::u32string_view(paragraph.Text).substr(run.Begin, run.End - run.Begin));
        SurfacePtr rendered(TTF_RenderUTF8_Blended(font, utf8.c_str(), color));
        // A run that fails to render is left out and takes no width, so the runs after it close
        // up.
        if (!rendered)
            continue;
        // Blit reads four bytes per pixel in the order red, green, blue, alpha, which this format
        // guarantees on any byte order.
        SurfacePtr converted(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted)
            continue;
        // Read before the surface is moved into the list.
        const int width = converted->w;
        laid.Runs.push_back({std::move(converted), laid.Width, ascent - TTF_FontAscent(font)});
        laid.Width += width;
    }
    return laid;
}

// Copies a run's pixels with the top-left at (x, top) of an image whose rows run bottom-up; where runs
// overlap (kerning across a run edge) the more opaque pixel wins.
void Blit(engine::Image& image, const SDL_Surface& surface, int x, int top) {
    for (int row = 0; row < surface.h; ++row) {
        // In an image 40 rows high, row 0 from the top lands on y 39 and row 39 on y 0. Rows
        // outside the image are skipped, as happens when its size was capped.
        const int y = image.Height() - 1 - (top + row);
        if (y < 0 || y >= image.Height())
            continue;
        // Rows are stepped by pitch because a surface may pad them beyond w * 4 bytes.
        const auto* source =
            static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(row) * surface.pitch;
        for (int column = 0; column < surface.w; ++column) {
            const int dx = x + column;
            if (dx < 0 || dx >= image.Width())
                continue;
            const std::uint8_t* p = source + column * 4;
            if (p[3] == 0 || p[3] < image.GetPixel(dx, y).a)
                continue;
            image.SetPixel(dx, y, {p[0], p[1], p[2], p[3]});
        }
    }
}

std::vector<std::u32string> Paragraphs(std::string_view text) {
    // Starts with one paragraph, so "a\n" gives "a" and an empty one. Dropping '\r' makes "\r\n" a
    // single break.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : DecodeUtf8(text)) {
        if (c == '\n')
            paragraphs.emplace_back();
        else if (c != '\r')
            paragraphs.back().push_back(c);
    }
    return paragraphs;
}

} // namespace

engine::Image TextRenderer::Render(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.FontSize <= 0)
        return {};
    FontLibrary& library = FontLibrary::Instance();
    const Fonts fonts{library.Get(Face::Primary, style.FontSize), library.Get(Face::Fallback, style.FontSize)};
    if (!fonts.Primary)
        return {};

    std::vector<LaidLine> lines;
    for (std::u32string& content : Paragraphs(text)) {
        const Paragraph paragraph = Analyse(std::move(content), fonts);
        for (const Line& line : BreakLines(paragraph, style.MaxWidth, fonts))
            lines.push_back(LayOut(paragraph, line, style, fonts));
    }
    int width = 0;
    int height = 0;
    for (const LaidLine& line : lines) {
        width = std::max(width, line.Width);
        height += line.Height;
    }
    // The lines keep their full size when the image is capped; Blit cuts off what lies outside.
    width = std::min(width, engine::Image::MaxDimension);
    height = std::min(height, engine::Image::MaxDimension);
    if (width <= 0 || height <= 0)
        return {};

    engine::Image image(width, height);
    int top = 0;
    for (const LaidLine& line : lines) {
        const TextAlignment alignment = style.Alignment == TextAlignment::Automatic
                                            ? (line.RightToLeft ? TextAlignment::Right : TextAlignment::Left)
                                            : style.Alignment;
        // An image 100 wide and a line of 60 leave 40: the offset is 40 for right, 20 for centre.
        // A line wider than a capped image gives a negative value, so right alignment loses its
        // left end.
        const int free = width - line.Width;
        const int offset = alignment == TextAlignment::Right ? free : alignment == TextAlignment::Center ? free / 2 : 0;
        for (const PlacedRun& run : line.Runs)
            Blit(image, *run.Surface, offset + run.X, top + run.Top);
        top += line.Height;
    }
    return image;
}

} // namespace widgets
