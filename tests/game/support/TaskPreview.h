#pragma once

#include "game/Scripts/Pages/Drawing/TaskDesign.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace gridgami::testing {

// An RGB picture of task designs drawn as flat shapes in the palette colours on a paper background, for judging
// designs by eye. Not the game's renderer: that uses the real sprites.
class TaskPreview {
public:
    // Lays `designs` out side by side, `cellPixels` per cell.
    TaskPreview(std::span<const TaskDesign> designs, int cellPixels);

    // Binary PPM (P6); false if the file cannot be written.
    bool WritePpm(const std::filesystem::path& file) const;

    // True when the point (u, v) of a cell, both in [0, 1] with v down from the top edge, is inside `figure`.
    static bool Covers(GameFigure figure, double u, double v);

private:
    void DrawDesign(const TaskDesign& design, int left, int top);

    int _width;
    int _height;
    int _cellPixels;
    std::vector<std::uint8_t> _rgb;
};

} // namespace gridgami::testing
