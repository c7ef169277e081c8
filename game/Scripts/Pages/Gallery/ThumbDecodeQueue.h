#pragma once

#include "engine/image/Image.h"
#include "engine/image/Result.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gridgami {

// The gallery's thumbnails read and decoded on the engine's worker pool, in the order they were asked for (the
// visible ones first), their pixels collected for the main thread to make textures from a few at a time.
// Cancel drops what is queued and what arrives later, so a page left gets nothing of its old visit. Main thread
// only; the workers touch only the shared inbox.
class ThumbDecodeQueue {
public:
    struct Decoded {
        // The position in the order of Request's caller, not in the order of decoding.
        std::size_t Index = 0;
        engine::DecodeResult Picture = engine::DecodeResult::Failure("not read");
    };

    ThumbDecodeQueue();
    ~ThumbDecodeQueue();
    ThumbDecodeQueue(const ThumbDecodeQueue&) = delete;
    ThumbDecodeQueue& operator=(const ThumbDecodeQueue&) = delete;

    // Queues the file of entry `index`.
    void Request(std::size_t index, std::string path);
    // Up to `limit` finished decodes, oldest first.
    std::vector<Decoded> Take(std::size_t limit);
    // Requested and neither taken nor cancelled.
    std::size_t Outstanding() const { return _outstanding; }
    void Cancel();

private:
    struct Inbox;
    std::shared_ptr<Inbox> _inbox;
    std::size_t _outstanding = 0;
};

} // namespace gridgami
