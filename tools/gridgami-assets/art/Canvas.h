#pragma once

#include "engine/image/Image.h"

#include <cairo.h>

namespace gridgami::pipeline {

// A cairo drawing surface in the pipeline's coordinates: origin top left, y downward, as SVG has it. Owns its
// surface and context; single-threaded, but separate canvases may be drawn on different threads.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Valid while the canvas lives.
    cairo_t* Context() const { return _context; }
    cairo_surface_t* Surface() const { return _surface; }

    // Draws image (bottom-up rows, straight alpha) with its top-left corner at (x, y), scaled by scale; scaling
    // down uses cairo's best filter so thumbnails stay smooth.
    void DrawImage(const engine::Image& image, double x, double y, double scale = 1.0);

    // The picture as an engine image: rows bottom-up, alpha straight.
    engine::Image ToImage() const;

private:
    int _width;
    int _height;
    cairo_surface_t* _surface;
    cairo_t* _context;
};

} // namespace gridgami::pipeline
