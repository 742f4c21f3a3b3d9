#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

std::string FolderLock::File(const std::string& folder) { return folder + "/herocity.lock"; }

bool FolderLock::Take(const std::string& folder, Kind kind, std::string& error) {
    Release();
    std::string file = File(folder);
    // O_NOFOLLOW and O_NONBLOCK: a link planted there is not followed, and a pipe there is not waited on.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + file + ": " + std::strerror(errno);
        return false;
    }
    int rc;
    do rc = ::flock(fd, (kind == Kind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int err = errno;
        ::close(fd);
        error = err == EWOULDBLOCK ? "the game is running on the data folder " + folder + " (it holds " + file + ")"
                                   : "cannot lock " + file + ": " + std::strerror(err);
        return false;
    }
    fd_ = fd;
    return true;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_); // closing the only descriptor drops the lock
    fd_ = -1;
}

} // namespace eng
