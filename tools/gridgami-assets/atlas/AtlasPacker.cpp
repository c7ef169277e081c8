/*
 * Chooses an atlas width from the total padded area, then places sprites from tallest to shortest
 * in rows, opening a new row when the current one is full. Two 10 x 10 sprites have padded slots
 * of 12 x 12 and an area of 288, which leads to a width of 20; only one slot fits per row, so they
 * land at (1, 1) and (1, 13) in an atlas 24 high.
 */
#include "tools/gridgami-assets/atlas/AtlasPacker.h"

#include "tools/gridgami-assets/core/PipelineError.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

namespace gridgami::pipeline {

AtlasLayout AtlasPacker::Pack(const std::vector<PixelSize>& sizes) {
    AtlasLayout layout;
    layout.rects.resize(sizes.size());
    if (sizes.empty())
        return layout;

    long long area = 0;
    int widest = 0;
    for (const PixelSize& size : sizes) {
        if (size.width <= 0 || size.height <= 0)
            throw PipelineError("atlas sprite of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                                " pixels is empty");
        if (size.width + Padding > MaxWidth)
            throw PipelineError("atlas sprite " + std::to_string(size.width) + " pixels wide exceeds the atlas width " +
                                std::to_string(MaxWidth));
        // Widened before multiplying, so large sprites do not overflow int.
        area += static_cast<long long>(size.width + Padding) * (size.height + Padding);
        widest = std::max(widest, size.width + Padding);
    }
    // A square-ish atlas wastes the least on short shelves; widths are multiples of 4 for aligned rows.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.1)));
    // At least as wide as the widest slot, so every sprite fits on an empty shelf. Rounding up
    // turns 18 into 20, and MaxWidth is itself a multiple of 4, so the cap keeps the alignment.
    const int width = std::min(MaxWidth, (std::max(widest, side) + 3) / 4 * 4);

    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, not sizes, so each result can go back to its input position. The stable sort
    // keeps equal sizes in input order, which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height)
            return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });

    int shelfY = 0;
    int shelfHeight = 0;
    int cursorX = 0;
    for (const std::size_t index : order) {
        const int slotWidth = sizes[index].width + Padding;
        const int slotHeight = sizes[index].height + Padding;
        // With heights descending, a shelf's first sprite sets its height and later ones fit
        // beneath it.
        if (cursorX + slotWidth > width) {
            shelfY += shelfHeight;
            shelfHeight = 0;
            cursorX = 0;
        }
        // Half the padding goes on each side of the sprite, so two neighbours are a full Padding
        // apart.
        layout.rects[index] = {cursorX + Padding / 2, shelfY + Padding / 2, sizes[index].width, sizes[index].height};
        cursorX += slotWidth;
        shelfHeight = std::max(shelfHeight, slotHeight);
    }
    layout.width = width;
    layout.height = shelfY + shelfHeight;
    return layout;
}

} // namespace gridgami::pipeline
