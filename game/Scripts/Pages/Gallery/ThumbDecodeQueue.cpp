/*
 * Hands thumbnail files to the worker pool and collects the decoded pictures in an inbox shared
 * with the jobs. Request adds a job, the job locks the inbox to add its picture, and Take moves
 * pictures out on the main thread.
 */
#include "game/Scripts/Pages/Gallery/ThumbDecodeQueue.h"

#include "engine/core/WorkerPool.h"
#include "game/Scripts/Pages/Gallery/GalleryPicture.h"

#include <algorithm>
#include <atomic>
#include <deque>

namespace gridgami {

struct ThumbDecodeQueue::Inbox {
    std::atomic<bool> Cancelled = false;
    std::mutex Mutex;
    std::deque<Decoded> Done;
};

ThumbDecodeQueue::ThumbDecodeQueue() : _inbox(std::make_shared<Inbox>()) {}

ThumbDecodeQueue::~ThumbDecodeQueue() {
    Cancel();
}

void ThumbDecodeQueue::Request(std::size_t index, std::string path) {
    ++_outstanding;
    // The job holds the inbox, not the queue: after a Cancel it finishes into an inbox nobody reads.
    (void)engine::WorkerPool::Shared().Submit([inbox = _inbox, index, path = std::move(path)] {
        if (inbox->Cancelled)
            return;
        Decoded decoded{index, GalleryPicture::Read(path)};
        const std::lock_guard lock(inbox->Mutex);
        // Asked again under the lock because a Cancel may have come during the decode.
        if (!inbox->Cancelled)
            inbox->Done.push_back(std::move(decoded));
    });
}

std::vector<ThumbDecodeQueue::Decoded> ThumbDecodeQueue::Take(std::size_t limit) {
    std::vector<Decoded> taken;
    const std::lock_guard lock(_inbox->Mutex);
    while (taken.size() < limit && !_inbox->Done.empty()) {
        taken.push_back(std::move(_inbox->Done.front()));
        _inbox->Done.pop_front();
    }
    _outstanding -= taken.size();
    return taken;
}

// Running jobs keep the old inbox with its flag set, while new requests get a fresh one. The count
// can therefore restart at zero: no late picture of the old inbox reaches Take to be subtracted.
void ThumbDecodeQueue::Cancel() {
    _inbox->Cancelled = true;
    _inbox = std::make_shared<Inbox>();
    _outstanding = 0;
}

} // namespace gridgami
