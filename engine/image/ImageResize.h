#pragma once

#include "engine/image/Image.h"

namespace engine {

// Scales an image to any size, aspect ratio not kept, as the engine's texture-scale routine does: destination
// pixel (x, y) samples the source at (x * sourceWidth / width, y * sourceHeight / height). Bilinear blends that
// point with its right, upper and upper-right neighbours (clamped to the last row and column); Point takes the
// pixel the point falls in. Sizes above Image::MaxDimension or below 1 throw std::invalid_argument, as does an
// empty source. The source must not change during a call; separate calls may run on any threads at once.
class ImageResize {
public:
    static Image Bilinear(const Image& source, int width, int height);
    static Image Point(const Image& source, int width, int height);

    // The same pixels as above, exactly, with the rows split among threadCount threads of the shared
    // WorkerPool, the caller being one of them. 0 picks the count that pays for handing bands to the workers,
    // at most one per hardware thread: a small target is quicker on fewer threads, most on one. Blocks until
    // every row is done.
    static Image BilinearThreaded(const Image& source, int width, int height, unsigned threadCount = 0);
    static Image PointThreaded(const Image& source, int width, int height, unsigned threadCount = 0);

    // The thread count the calls above pick for 0: what pays for handing bands of a width x height target to the
    // pool's workers, at least one.
    static unsigned AutomaticThreads(int width, int height, bool bilinear);
};

} // namespace engine
