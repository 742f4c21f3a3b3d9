#pragma once
// Reading and writing whole files the careful way: reads refuse folders, devices that never end and files
// beyond a size limit; writes go to an exclusively created temporary file that is renamed over a regular
// target, and write in place into anything else (a device, a pipe), which they never replace.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng::Files {

// The largest file read by default (content, replays, saves): far beyond any file the game ships.
inline constexpr std::size_t kDefaultReadLimit = std::size_t(64) << 20;

// The whole file in out. False with a message naming the file: missing, a folder, unreadable, or longer
// than limit bytes (a device such as /dev/zero is read up to the limit only).
bool Read(const std::string& path, std::string& out, std::string& error, std::size_t limit = kDefaultReadLimit);
// The same for files the game finds by itself (content, settings, saves): only a regular file is read;
// a pipe, a device or a socket is refused without waiting on it.
bool ReadRegular(const std::string& path, std::string& out, std::string& error,
                 std::size_t limit = kDefaultReadLimit);
// Whether anything is at path: a file, a folder, a pipe, or a link (even one that leads nowhere).
bool Present(const std::string& path);

// Writes bytes to path. A regular file (or none) is replaced whole through "<path>.tmp-<N>", created
// exclusively (never through a link planted there) and renamed over it; anything else at path is opened
// and written in place. False with a message naming the file (and what the system said) on failure.
bool Write(const std::string& path, std::string_view bytes, std::string& error);
// The same for files the game keeps (settings, bindings, saves): a regular file or none is replaced
// whole as Write does; anything else at path is refused, never opened.
bool Replace(const std::string& path, std::string_view bytes, std::string& error);

// The names of what a folder holds, sorted; empty when it cannot be read. Never throws.
std::vector<std::string> List(const std::string& dir);

// Whether name is a plain file name within its folder: not empty, no "/" or "\", not "." or "..".
bool IsPlainName(std::string_view name);

} // namespace eng::Files
