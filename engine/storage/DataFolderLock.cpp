/*
 * Takes a non-blocking exclusive flock on a descriptor of the folder itself, which stays open
 * while the lock is held, since closing it gives the lock up.
 */
#include "engine/storage/DataFolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_fd < 0)
        return;
    int result = 0;
    do
        result = ::flock(_fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        _state = State::Held;
        return;
    }
    // Decided before close, which may change errno.
    _state = errno == EWOULDBLOCK ? State::Busy : State::Unavailable;
    ::close(_fd);
    _fd = -1;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0)
        ::close(_fd);
}

} // namespace engine
