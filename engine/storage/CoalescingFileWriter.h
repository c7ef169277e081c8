#pragma once

#include "engine/storage/FileSystem.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Writes one file on its own thread so no frame waits for the disk. Each Submit hands over a snapshot (a function
// that produces the file's contents, run on the writer thread); snapshots that pile up while a write is running are
// dropped except the newest, since only the newest matters. Writes go through FileSystem::WriteAllText, after
// creating the file's folder if it is missing. Submit is for one owning thread, Flush for any; the snapshot function
// runs on the writer thread and must touch only what it owns. The destructor writes what is pending and joins.
class CoalescingFileWriter {
public:
    using Snapshot = std::function<std::string()>;

    // `access` is for the file and its folder when a write creates them.
    explicit CoalescingFileWriter(std::filesystem::path file, FileAccess access = FileAccess::Shared);
    ~CoalescingFileWriter();
    CoalescingFileWriter(const CoalescingFileWriter&) = delete;
    CoalescingFileWriter& operator=(const CoalescingFileWriter&) = delete;

    void Submit(Snapshot snapshot);
    // Blocks until every snapshot submitted so far is written or superseded by a written one. True when the
    // newest write succeeded (also when nothing was ever submitted); failures were logged by then.
    bool Flush();
    // Flushes every writer alive in the process, from any thread, and keeps them alive until it returns; for a
    // process that must end at once (a signal during a long load) without losing what was saved.
    static void FlushAll();

    const std::filesystem::path& File() const { return _file; }

private:
    void Run();

    const std::filesystem::path _file;
    const FileAccess _access;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<Snapshot> _pending;
    std::uint64_t _submitted = 0;
    std::uint64_t _finished = 0;
    bool _lastSucceeded = true;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace engine
