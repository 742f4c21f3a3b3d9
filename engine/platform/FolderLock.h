#pragma once
// A lock on a data folder, through the file "herocity.lock" in it (flock: the system drops it when the
// process ends, however it ends). A running game holds it shared, so any number of games may share a
// folder; a change to the preference store from outside a game takes it alone, and so is refused while a
// game that would overwrite it from its own copies runs there.
#include <string>

namespace eng {

class FolderLock {
public:
    enum class Kind { Shared, Alone };
    // Takes the lock of folder without waiting. False (and the lock not held) when another process holds it
    // in a way that excludes this one, or when the lock file cannot be opened: the reason in error.
    bool Take(const std::string& folder, Kind kind, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { Release(); }

    static std::string File(const std::string& folder); // folder + "/herocity.lock"

private:
    int fd_ = -1;
};

} // namespace eng
