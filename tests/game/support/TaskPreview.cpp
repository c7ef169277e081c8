/*
 * Draws task designs side by side into an RGB byte buffer and writes that buffer as a PPM image.
 * The constructor does all the drawing: it sizes the buffer, fills it with the margin colour and
 * has DrawDesign paint each design over its own rectangle. DrawDesign asks Covers about sample
 * points inside each pixel to get smooth edges. WritePpm then only copies out the finished bytes.
 */
#include "tests/game/support/TaskPreview.h"

#include <array>
#include <fstream>
#include <string>

namespace gridgami::testing {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

constexpr Rgb Paper{0xE6, 0xDE, 0xCB};
constexpr Rgb GridLine{0xD2, 0xC8, 0xB2};
constexpr Rgb Margin{0x60, 0x60, 0x60};
constexpr int Gap = 16;
// Samples per pixel along each axis, so a pixel is tested at 4 x 4 = 16 points.
constexpr int Samples = 4;

// The 14 drawable colours in GameColor order.
constexpr Rgb Palette[] = {
    {0xF8, 0xF8, 0xF4}, {0x2B, 0x2B, 0x2B}, {0x9A, 0x9E, 0xA3}, {0x8E, 0x5B, 0xC8}, {0x3D, 0x7F, 0xE0},
    {0x6F, 0xD6, 0xC2}, {0x2F, 0xA8, 0x4F}, {0xA6, 0xD8, 0x4A}, {0xFF, 0xD8, 0x4A}, {0xFF, 0x9A, 0x3C},
    {0xE9, 0xCF, 0xA6}, {0xE8, 0x45, 0x3C}, {0xF4, 0x8F, 0xB6}, {0x8B, 0x5A, 0x3C},
};

} // namespace

// Triangles are cut by a diagonal of the cell, and sectors are quarter discs with a radius of one
// cell around the named corner. For SmallLeftTopSector the point (0.5, 0.5) gives 0.5 and is
// inside, while (0.9, 0.9) gives 1.62 and is outside. Points on an edge count as inside.
bool TaskPreview::Covers(GameFigure figure, double u, double v) {
    switch (figure) {
    case GameFigure::SmallSquare:
        return true;
    case GameFigure::SmallLeftTopTriangle:
        return u + v <= 1.0;
    case GameFigure::SmallRightTopTriangle:
        return v <= u;
    case GameFigure::SmallRightBotTriangle:
        return u + v >= 1.0;
    case GameFigure::SmallLeftBotTriangle:
        return v >= u;
    case GameFigure::SmallLeftTopSector:
        return u * u + v * v <= 1.0;
    case GameFigure::SmallRightTopSector:
        return (1 - u) * (1 - u) + v * v <= 1.0;
    case GameFigure::SmallRightBotSector:
        return (1 - u) * (1 - u) + (1 - v) * (1 - v) <= 1.0;
    case GameFigure::SmallLeftBotSector:
        return u * u + (1 - v) * (1 - v) <= 1.0;
    case GameFigure::None:
        return false;
    }
    return false;
}

// There is a gap before each design and one after the last, so two designs have three; with none
// the picture is a margin 16 wide. The buffer size uses _width and _height, so those must stay
// declared before _rgb.
TaskPreview::TaskPreview(std::span<const TaskDesign> designs, int cellPixels)
    : _width(static_cast<int>(designs.size()) * (TaskDesign::Columns * cellPixels + Gap) + Gap),
      _height(TaskDesign::Rows * cellPixels + 2 * Gap), _cellPixels(cellPixels),
      _rgb(static_cast<std::size_t>(_width * _height) * 3) {
    for (std::size_t at = 0; at < _rgb.size(); at += 3)
        std::copy(Margin.begin(), Margin.end(), _rgb.begin() + static_cast<std::ptrdiff_t>(at));
    int left = Gap;
    for (const TaskDesign& design : designs) {
        DrawDesign(design, left, Gap);
        left += TaskDesign::Columns * cellPixels + Gap;
    }
}

void TaskPreview::DrawDesign(const TaskDesign& design, int left, int top) {
    for (int y = 0; y < TaskDesign::Rows * _cellPixels; ++y) {
        for (int x = 0; x < TaskDesign::Columns * _cellPixels; ++x) {
            const TaskDesign::Cell& cell = design.At(y / _cellPixels, x / _cellPixels);
            const bool onGrid = x % _cellPixels == 0 || y % _cellPixels == 0;
            const Rgb background = onGrid ? GridLine : Paper;
            // An empty cell takes the background as its paint, so its colour is never used as an
            // index. A filled cell's colour must lie within the 14 entries of Palette.
            const Rgb paint = cell.IsEmpty() ? background : Palette[static_cast<std::size_t>(cell.Color)];
            int covered = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    // The half step puts samples in the middle of their sub-squares. With 20
                    // pixels per cell, pixel 10 and sample 0 give (10 + 0.125) / 20 = 0.50625.
                    const double u = ((x % _cellPixels) + (sx + 0.5) / Samples) / _cellPixels;
                    const double v = ((y % _cellPixels) + (sy + 0.5) / Samples) / _cellPixels;
                    covered += Covers(cell.Figure, u, v) ? 1 : 0;
                }
            }
            const std::size_t at = (static_cast<std::size_t>(top + y) * _width + (left + x)) * 3;
            for (int channel = 0; channel < 3; ++channel) {
                // The mean is weighted by the covered points: 8 of 16 with paint 248 over
                // background 230 gives (1984 + 1840) / 16 = 239. It stays between the two colours
                // and so fits a byte.
                const int mixed = (paint[channel] * covered + background[channel] * (Samples * Samples - covered)) /
                                  (Samples * Samples);
                _rgb[at + channel] = static_cast<std::uint8_t>(mixed);
            }
        }
    }
}

bool TaskPreview::WritePpm(const std::filesystem::path& file) const {
    // Binary mode keeps the pixel bytes as they are; text mode on Windows would put an extra byte
    // before each value 10. If the file does not open, the writes do nothing and the result is
    // false.
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << _width << ' ' << _height << "\n255\n";
    out.write(reinterpret_cast<const char*>(_rgb.data()), static_cast<std::streamsize>(_rgb.size()));
    return static_cast<bool>(out);
}

} // namespace gridgami::testing
