#pragma once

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
// creating the file's folder if it is missing. Submit and Flush are for one owning thread; the snapshot function
// runs on the writer thread and must touch only what it owns. The destructor writes what is pending and joins.
class CoalescingFileWriter {
public:
    using Snapshot = std::function<std::string()>;

    explicit CoalescingFileWriter(std::filesystem::path file);
    ~CoalescingFileWriter();
    CoalescingFileWriter(const CoalescingFileWriter&) = delete;
    CoalescingFileWriter& operator=(const CoalescingFileWriter&) = delete;

    void Submit(Snapshot snapshot);
    // Blocks until every snapshot submitted so far is written or superseded by a written one. True when the
    // newest write succeeded (also when nothing was ever submitted); failures were logged by then.
    bool Flush();

    const std::filesystem::path& File() const { return _file; }

private:
    void Run();

    const std::filesystem::path _file;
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
