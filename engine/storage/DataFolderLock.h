#pragma once

#include <filesystem>

namespace engine {

// An advisory lock (flock) on the data folder for as long as the object lives, so that two games never share one
// folder's options and drawings (each would overwrite what the other counted and saved). The lock goes with the
// process, so a game that was killed never leaves it taken. Main thread only.
class DataFolderLock {
public:
    enum class State {
        // This process holds the folder.
        Held,
        // Another process holds it.
        Busy,
        // The folder cannot be opened (missing, a file): there is nothing to share, and nothing is locked.
        Unavailable,
    };

    // Tries once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State GetState() const { return _state; }

private:
    int _fd = -1;
    State _state = State::Unavailable;
};

} // namespace engine
