#pragma once

#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameFigure.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gridgami {

// Where and why a design failed to parse. Line and column count from 1; column 0 means the whole line or file.
struct TaskDesignError {
    std::string Source;
    int Line = 0;
    int Column = 0;
    std::string Reason;

    // "source:line:column: reason", as compilers print it, so editors and build logs can jump to it.
    std::string ToString() const;
};

// A task picture: a 12 x 14 grid of shape and colour codes, top row first, read from the text format in
// docs/task-designs.md. A plain value; any thread.
class TaskDesign {
public:
    static constexpr int Rows = 12;
    static constexpr int Columns = 14;

    struct Cell {
        GameFigure Figure = GameFigure::None;
        GameColor Color = GameColor::None;

        bool IsEmpty() const { return Figure == GameFigure::None; }
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // `source` only labels errors. Either a complete design or the first error; nothing in between.
    static std::variant<TaskDesign, TaskDesignError> Parse(std::string_view text, std::string_view source = "");
    // Reads and parses a file; an unreadable file is an error at line 0.
    static std::variant<TaskDesign, TaskDesignError> ParseFile(const std::filesystem::path& file);

    // The text of the first comment line ("A red biplane").
    const std::string& Subject() const { return _subject; }
    // Row 0 is the top row. Throws std::out_of_range outside the grid.
    const Cell& At(int row, int column) const;
    int FilledCount() const;
    // Each colour the design paints, in palette order.
    std::vector<GameColor> Colors() const;

    // The one-character codes of the format; '\0' for None.
    static char FigureCode(GameFigure figure);
    static char ColorCode(GameColor color);

private:
    TaskDesign() = default;

    std::string _subject;
    std::array<std::array<Cell, Columns>, Rows> _cells{};
};

} // namespace gridgami
