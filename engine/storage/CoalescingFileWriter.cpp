#include "engine/storage/CoalescingFileWriter.h"

#include "engine/storage/FileSystem.h"

namespace engine {

CoalescingFileWriter::CoalescingFileWriter(std::filesystem::path file)
    : _file(std::move(file)), _thread([this] { Run(); }) {}

CoalescingFileWriter::~CoalescingFileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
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

void CoalescingFileWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [&] { return _pending.has_value() || _stopping; });
        if (!_pending)
            return;
        Snapshot snapshot = std::move(*_pending);
        _pending.reset();
        const std::uint64_t covers = _submitted;
        lock.unlock();

        const std::string contents = snapshot();
        const auto folder = _file.parent_path();
        const bool written =
            (folder.empty() || FileSystem::CreateDirectory(folder)) && FileSystem::WriteAllText(_file, contents);

        lock.lock();
        _finished = covers;
        _lastSucceeded = written;
        _changed.notify_all();
    }
}

} // namespace engine
