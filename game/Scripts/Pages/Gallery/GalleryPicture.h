#pragma once

#include "engine/image/Image.h"
#include "engine/image/Result.h"

#include <string>

namespace gridgami {

// Reading and decoding one gallery PNG, as a worker does it: nothing is logged (the log is the main thread's),
// every failure comes back as the reason, naming the file. Any thread.
class GalleryPicture {
public:
    // The file's pixels. Fails for a file that cannot be read, bytes that are not a PNG, a header that gives a
    // zero side, or data the decoder refuses.
    static engine::DecodeResult Read(const std::string& path);
};

} // namespace gridgami
