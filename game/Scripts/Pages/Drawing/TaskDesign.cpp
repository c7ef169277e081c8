/*
 * Parses a text design, a '#' subject line followed by 12 rows of 14 two-character cells, into a
 * grid, and answers queries about it. Parse walks the text line by line and hands each grid line
 * to ParseRow, which fills one row or returns a column and a reason; Parse adds source and line to
 * make the error. Malformed text is thus returned as a value, while At throws on a bad index. The
 * two code tables serve both directions, letter to enum and back, so their order must match the
 * enums.
 */
#include "game/Scripts/Pages/Drawing/TaskDesign.h"

#include "engine/storage/FileSystem.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace gridgami {

namespace {

// Index = enum value; the format's letters.
constexpr char FigureCodes[] = {'a', 'b', 'c', 'd', 'A', 'B', 'C', 'D', 'S'};
constexpr char ColorCodes[] = {'W', 'K', 'G', 'P', 'B', 'M', 'N', 'L', 'Y', 'O', 'E', 'R', 'I', 'H'};

// Case matters, and each table is searched by itself: in 'BB' the first B is figure 5 and the
// second is colour 4.
template <class E, std::size_t N>
std::optional<E> FromCode(const char (&codes)[N], char c) {
    for (std::size_t index = 0; index < N; ++index) {
        if (codes[index] == c)
            return static_cast<E>(index);
    }
    return std::nullopt;
}

// Control and non-ASCII bytes print as escapes so the message itself stays readable.
std::string Quoted(std::string_view characters) {
    std::string text = "'";
    for (char c : characters) {
        // Where char is signed, a byte such as 0xC3 is negative and would print as \xFFFFFFC3
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            text += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        }
    }
    return text + "'";
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

struct RowError {
    int Column;
    std::string Reason;
};

// Cell k (from 0) takes columns 3k+1 and 3k+2, with one space before the next cell.
std::optional<RowError> ParseRow(std::string_view line, std::array<TaskDesign::Cell, TaskDesign::Columns>& row) {
    std::size_t at = 0;
    int cells = 0;
    while (at < line.size()) {
        const int column = static_cast<int>(at) + 1;
        // Checked before the write below, so the index into row stays under 14.
        if (cells == TaskDesign::Columns)
            return RowError{column, "more than 14 cells in the row"};
        if (line[at] == ' ')
            return RowError{column, "unexpected space: cells are separated by a single space"};
        if (at + 1 >= line.size() || line[at + 1] == ' ')
            return RowError{column, "a cell has two characters: '..' or a shape and a colour"};
        const char shape = line[at];
        const char paint = line[at + 1];
        if (at + 2 < line.size() && line[at + 2] != ' ')
            return RowError{column + 2, "expected a space after the cell, found " + Quoted(line.substr(at + 2, 1))};
        // An empty cell writes nothing and leaves the row entry as it came. With just one dot, as
        // in 'S.', the error points at the dot.
        if (shape == '.' || paint == '.') {
            if (shape != paint)
                return RowError{shape == '.' ? column : column + 1,
                                "an empty cell is '..', found " + Quoted(line.substr(at, 2))};
        } else {
            const auto figure = FromCode<GameFigure>(FigureCodes, shape);
            if (!figure)
                return RowError{column, "unknown shape " + Quoted(line.substr(at, 1)) + " (S A B C D a b c d)"};
            const auto color = FromCode<GameColor>(ColorCodes, paint);
            if (!color)
                return RowError{column + 1,
                                "unknown colour " + Quoted(line.substr(at + 1, 1)) + " (W K G P B M N L Y O E R I H)"};
            row[static_cast<std::size_t>(cells)] = {*figure, *color};
        }
        ++cells;
        // Skips the cell and its separator. A full row has 14 * 3 - 1 = 41 characters, so at ends
        // on 42, one past the size; landing exactly on the size means the row had a trailing
        // space.
        at += 3;
        if (at == line.size())
            return RowError{static_cast<int>(at), "the row ends with a space"};
    }
    if (cells < TaskDesign::Columns)
        return RowError{static_cast<int>(line.size()) + 1,
                        "expected 14 cells in the row, found " + std::to_string(cells)};
    return std::nullopt;
}

} // namespace

// The form is source:line:column: reason, so an error without a source starts like '<design>:3:7:
// '.
std::string TaskDesignError::ToString() const {
    std::string text = Source.empty() ? std::string("<design>") : Source;
    text += ':' + std::to_string(Line) + ':' + std::to_string(Column) + ": " + Reason;
    return text;
}

// A value outside the table gives '\0' instead of reading past its end.
char TaskDesign::FigureCode(GameFigure figure) {
    const auto index = static_cast<std::size_t>(figure);
    return index < std::size(FigureCodes) ? FigureCodes[index] : '\0';
}

char TaskDesign::ColorCode(GameColor color) {
    return IsDrawable(color) ? ColorCodes[static_cast<std::size_t>(color)] : '\0';
}

const TaskDesign::Cell& TaskDesign::At(int row, int column) const {
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        throw std::out_of_range("task design cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                ") is outside the 12 x 14 grid");
    return _cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

int TaskDesign::FilledCount() const {
    int count = 0;
    for (const auto& row : _cells) {
        for (const Cell& cell : row)
            count += cell.IsEmpty() ? 0 : 1;
    }
    return count;
}

// Collects through one flag per colour, so a colour is listed once and in enum order, not in order
// of appearance.
std::vector<GameColor> TaskDesign::Colors() const {
    bool used[std::size(ColorCodes)] = {};
    for (const auto& row : _cells) {
        for (const Cell& cell : row) {
            if (!cell.IsEmpty())
                used[static_cast<std::size_t>(cell.Color)] = true;
        }
    }
    std::vector<GameColor> colors;
    for (std::size_t index = 0; index < std::size(used); ++index) {
        if (used[index])
            colors.push_back(static_cast<GameColor>(index));
    }
    return colors;
}

std::variant<TaskDesign, TaskDesignError> TaskDesign::Parse(std::string_view text, std::string_view source) {
    const auto error = [source](int line, int column, std::string reason) {
        return TaskDesignError{std::string(source), line, column, std::move(reason)};
    };

    TaskDesign design;
    bool haveSubject = false;
    int rows = 0;
    int lineNumber = 0;
    // A UTF-8 byte order mark would keep the first line from starting with '#'; columns on that
    // line count from after it.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        // On a last line without a newline, end is npos: substr takes the rest and the text
        // becomes empty, which ends the loop.
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        // Only a '#' in the first column makes a comment; the first one is the subject, later ones
        // are skipped, even between rows.
        if (line.starts_with('#')) {
            if (!haveSubject) {
                design._subject = Trim(line.substr(1));
                if (design._subject.empty())
                    return error(lineNumber, 2, "the first comment must name the subject");
                haveSubject = true;
            }
            continue;
        }
        if (Trim(line).empty())
            continue;
        if (!haveSubject)
            return error(lineNumber, 1, "expected a comment naming the subject before the grid");
        // Guards the index into _cells below; comments and blank lines were passed over above and
        // do not count as rows.
        if (rows == Rows)
            return error(lineNumber, 1, "more than 12 grid rows");

        if (auto rowError = ParseRow(line, design._cells[static_cast<std::size_t>(rows)]))
            return error(lineNumber, rowError->Column, std::move(rowError->Reason));
        ++rows;
    }
    if (!haveSubject)
        return error(lineNumber, 0, "empty design: expected a comment naming the subject and 12 grid rows");
    if (rows < Rows)
        return error(lineNumber + 1, 0, "expected 12 grid rows, found " + std::to_string(rows));
    return design;
}

std::variant<TaskDesign, TaskDesignError> TaskDesign::ParseFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = engine::FileSystem::ReadAllText(file);
    if (!text)
        return TaskDesignError{file.string(), 0, 0, "cannot read the file"};
    return Parse(*text, file.string());
}

} // namespace gridgami
