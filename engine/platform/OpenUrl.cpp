#include "engine/platform/OpenUrl.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/base/Log.h"

namespace eng {
namespace {

OpenUrlHandler& Handler() {
    static OpenUrlHandler handler;
    return handler;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    return s.size() >= n && strncasecmp(s.c_str(), prefix, n) == 0;
}

// A web link with something after the scheme and no blanks or control characters in it.
bool IsWebLink(const std::string& url) {
    size_t rest = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (rest == 0 || url.size() == rest) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

// Starts xdg-open detached (its own grandchild, so nothing is left to reap) with the link as its one
// argument: no shell ever sees it. A close-on-exec pipe tells whether the exec worked.
bool LaunchBrowser(const std::string& url) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        Log::Warning(std::string("cannot open link: pipe: ") + std::strerror(errno));
        return false;
    }
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        pid_t launcher = fork();
        if (launcher == 0) execvp(argv[0], const_cast<char* const*>(argv));
        if (launcher <= 0) { // the exec or the fork failed
            int err = errno;
            (void)!write(fds[1], &err, sizeof err);
        }
        _exit(0);
    }
    close(fds[1]);
    int err = 0;
    if (child < 0) {
        err = errno;
    } else {
        waitpid(child, nullptr, 0);
        ssize_t n;
        while ((n = read(fds[0], &err, sizeof err)) < 0 && errno == EINTR) {
        }
        if (n != sizeof err) err = 0; // closed unwritten: xdg-open is running
    }
    close(fds[0]);
    if (err) Log::Warning("cannot open link " + url + ": xdg-open: " + std::strerror(err));
    return err == 0;
}

} // namespace

bool OpenUrl(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warning("refusing to open \"" + url + "\": only http:// and https:// links are opened");
        return false;
    }
    return Handler() ? Handler()(url) : LaunchBrowser(url);
}

void SetOpenUrlHandler(OpenUrlHandler handler) { Handler() = std::move(handler); }

} // namespace eng
