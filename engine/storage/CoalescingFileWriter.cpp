/*
 * Hands the newest snapshot from the submitting thread to a writer thread through one slot,
 * _pending, guarded by _mutex. Submit fills the slot and counts up _submitted; Run empties it,
 * writes without holding the lock and sets _finished to the count it covered; Flush sleeps until
 * that count reaches the one it saw. All of them wait on or signal the same _changed. A
 * process-wide list of live writers lets FlushAll reach each one.
 */
#include "engine/storage/CoalescingFileWriter.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Writers {
    std::mutex Mutex;
    std::vector<CoalescingFileWriter*> List;
};

Writers& TheWriters() {
    static Writers writers;
    return writers;
}

} // namespace

CoalescingFileWriter::CoalescingFileWriter(std::filesystem::path file, FileAccess access)
    : _file(std::move(file)), _access(access), _thread([this] { Run(); }) {
    auto& writers = TheWriters();
    std::lock_guard lock(writers.Mutex);
    writers.List.push_back(this);
}

// Listed until the last write is done, so FlushAll meanwhile waits for it rather than missing it.
CoalescingFileWriter::~CoalescingFileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
    auto& writers = TheWriters();
    std::lock_guard lock(writers.Mutex);
    std::erase(writers.List, this);
}

void CoalescingFileWriter::Submit(Snapshot snapshot) {
    {
        std::lock_guard lock(_mutex);
        _pending = std::move(snapshot);
        ++_submitted;
    }
    _changed.notify_all();
}

bool CoalescingFileWriter::Flush() {
    std::unique_lock lock(_mutex);
    const std::uint64_t target = _submitted;
    _changed.wait(lock, [&] { return _finished >= target; });
    return _lastSucceeded;
}

void CoalescingFileWriter::FlushAll() {
    auto& writers = TheWriters();
    std::lock_guard lock(writers.Mutex);
    for (CoalescingFileWriter* writer : writers.List)
        writer->Flush();
}

void CoalescingFileWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [&] { return _pending.has_value() || _stopping; });
        // Run ends on an empty slot, not on _stopping alone, so a snapshot submitted just before
        // destruction is still written.
        if (!_pending)
            return;
        Snapshot snapshot = std::move(*_pending);
        _pending.reset();
        // Read under the same lock that took the snapshot: if submissions 2 and 3 came during
        // write 1, the next write takes 3 and covers both.
        const std::uint64_t covers = _submitted;
        lock.unlock();

        const std::string contents = snapshot();
        const auto folder = _file.parent_path();
        const bool written = (folder.empty() || FileSystem::CreateDirectory(folder, _access)) &&
                             FileSystem::WriteAllText(_file, contents, _access);

        lock.lock();
        _finished = covers;
        _lastSucceeded = written;
        _changed.notify_all();
    }
}

} // namespace engine
