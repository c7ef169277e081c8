/*
 * Draws atlases and image grids over a checkerboard and saves them as PNG files. AddAtlas and
 * AddGrid each compose a canvas and end in Write, which creates the folder, encodes and stores the
 * file. Nothing is kept between calls except the folder.
 */
#include "tools/gridgami-assets/pack/ContactSheets.h"

#include "engine/image/PngCodec.h"
#include "tools/gridgami-assets/art/Canvas.h"
#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <algorithm>

namespace gridgami::pipeline {
namespace {

void PaintCheckerboard(Canvas& canvas) {
    cairo_t* context = canvas.Context();
    constexpr int Square = 16;
    for (int y = 0; y < canvas.Height(); y += Square)
        for (int x = 0; x < canvas.Width(); x += Square) {
            // Column and row index are added, so neighbours differ in parity and alternate;
            // squares past the right or bottom edge are cut off by the canvas.
            const bool dark = ((x / Square) + (y / Square)) % 2 != 0;
            cairo_set_source_rgb(context, dark ? 0.78 : 0.9, dark ? 0.78 : 0.9, dark ? 0.8 : 0.92);
            cairo_rectangle(context, x, y, Square, Square);
            cairo_fill(context);
        }
}

} // namespace

void ContactSheets::Write(const std::string& name, const engine::Image& image) {
    std::error_code error;
    // An existing folder is not an error here, so calling this for each sheet is fine.
    std::filesystem::create_directories(_folder, error);
    if (error)
        throw PipelineError("cannot create " + _folder.string() + ": " + error.message());
    engine::EncodeResult encoded = engine::PngCodec::Encode(image, 1);
    if (!encoded)
        throw PipelineError("cannot encode contact sheet " + name + ": " + encoded.Error());
    WriteFileAtomically(_folder / (name + ".png"), encoded.Value());
}

void ContactSheets::AddAtlas(const std::string& path, const BuiltAtlas& atlas) {
    Canvas canvas(atlas.texture.Width(), atlas.texture.Height());
    PaintCheckerboard(canvas);
    canvas.DrawImage(atlas.texture, 0, 0);
    // Slashes become underscores, so "a/b" is saved as a_b.png directly in the folder and needs no
    // subfolders.
    std::string name = path;
    std::replace(name.begin(), name.end(), '/', '_');
    Write(name, canvas.ToImage());
}

void ContactSheets::AddGrid(const std::string& name, const std::vector<const engine::Image*>& images, int columns,
                            int cellWidth, int cellHeight) {
    constexpr int Gap = 12;
    const int count = static_cast<int>(images.size());
    // Rounds up: 7 images in 3 columns give (7 + 2) / 3 = 3 rows. An empty list still gets one
    // blank row. columns must be at least 1.
    const int rows = std::max(1, (count + columns - 1) / columns);
    Canvas canvas(Gap + columns * (cellWidth + Gap), Gap + rows * (cellHeight + Gap));
    PaintCheckerboard(canvas);
    for (int i = 0; i < count; ++i) {
        const engine::Image& image = *images[i];
        // Never enlarges. A 560 x 240 image in a 280 x 240 cell gets scale 0.5, becomes 280 x 120
        // and is centred with 60 pixels above and below.
        const double scale =
            std::min(1.0, std::min(double(cellWidth) / image.Width(), double(cellHeight) / image.Height()));
        const double x = Gap + (i % columns) * (cellWidth + Gap) + (cellWidth - image.Width() * scale) / 2;
        const double y = Gap + (i / columns) * (cellHeight + Gap) + (cellHeight - image.Height() * scale) / 2;
        canvas.DrawImage(image, x, y, scale);
    }
    Write(name, canvas.ToImage());
}

} // namespace gridgami::pipeline
