#include "engine/core/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace eng::Files {
namespace {

std::string Why(int err) { return std::strerror(err); }

// Everything of bytes into fd: false with errno kept when the device refuses (a full disk, a closed pipe).
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Closes now, reporting what close says (a deferred write error shows up here).
    bool Close() {
        int f = fd;
        fd = -1;
        return ::close(f) == 0;
    }
};

const char* KindOf(mode_t mode) {
    return S_ISDIR(mode) ? "a folder" : S_ISFIFO(mode) ? "a pipe" : S_ISSOCK(mode) ? "a socket" : "a device";
}

bool ReadFrom(const std::string& path, std::string& out, std::string& error, std::size_t limit, bool regularOnly) {
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) {
        error = (errno == ENOENT ? "missing file " : "cannot read ") + path + (errno == ENOENT ? "" : ": " + Why(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        error = "cannot read " + path + ": " + Why(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "cannot read " + path + ": it is a folder, not a file";
        return false;
    }
    if (regularOnly && !S_ISREG(st.st_mode)) {
        error = "cannot read " + path + ": it is " + KindOf(st.st_mode) + ", not a regular file";
        return false;
    }
    if (S_ISREG(st.st_mode) && std::size_t(st.st_size) > limit) {
        error = "cannot read " + path + ": " + std::to_string(st.st_size) + " bytes is more than the limit of " +
                std::to_string(limit);
        return false;
    }
    // Back to blocking reads (O_NONBLOCK only kept the open of a pipe without a writer from hanging).
    ::fcntl(f.fd, F_SETFL, ::fcntl(f.fd, F_GETFL) & ~O_NONBLOCK);
    std::string data;
    if (S_ISREG(st.st_mode)) data.reserve(std::size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot read " + path + ": " + Why(errno);
            return false;
        }
        if (n == 0) break;
        if (data.size() + size_t(n) > limit) {
            error = "cannot read " + path + ": longer than the limit of " + std::to_string(limit) + " bytes";
            return false;
        }
        data.append(buf, size_t(n));
    }
    out = std::move(data);
    return true;
}

// Replaces a regular file (or none) at path whole, through a fresh temporary file beside it.
bool ReplaceWhole(const std::string& path, std::string_view bytes, std::string& error) {
    // A fresh temporary name each time, created exclusively: whatever sits at a name (a planted link
    // included) makes us take the next one instead of writing through it.
    static std::atomic<unsigned> counter{0};
    std::string tmp;
    Fd f;
    for (int attempt = 0; attempt < 100 && f.fd < 0; ++attempt) {
        tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        f.fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (f.fd < 0 && errno != EEXIST) break;
    }
    if (f.fd < 0) {
        error = "cannot write " + path + ": " + Why(errno);
        return false;
    }
    bool ok = WriteAll(f.fd, bytes);
    int err = errno;
    ok = f.Close() && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        if (ok) err = errno;
        ::unlink(tmp.c_str());
        error = "cannot write " + path + ": " + Why(err);
        return false;
    }
    return true;
}

} // namespace

bool Read(const std::string& path, std::string& out, std::string& error, std::size_t limit) {
    return ReadFrom(path, out, error, limit, false);
}

bool ReadRegular(const std::string& path, std::string& out, std::string& error, std::size_t limit) {
    return ReadFrom(path, out, error, limit, true);
}

bool Present(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool Write(const std::string& path, std::string_view bytes, std::string& error) {
    struct stat st {};
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        error = "cannot write " + path + ": it is a folder";
        return false;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe: written into, never replaced.
        Fd f{::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY)};
        if (f.fd < 0 || !WriteAll(f.fd, bytes) || !f.Close()) {
            error = "cannot write " + path + ": " + Why(errno);
            return false;
        }
        return true;
    }
    return ReplaceWhole(path, bytes, error);
}

bool Replace(const std::string& path, std::string_view bytes, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            error = "cannot write " + path + ": it is " + KindOf(st.st_mode) + ", not a regular file";
            return false;
        }
    } else if (errno != ENOENT) { // a link leading round in a circle, a folder we may not look into
        error = "cannot write " + path + ": " + Why(errno);
        return false;
    }
    return ReplaceWhole(path, bytes, error);
}

std::vector<std::string> List(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace eng::Files
