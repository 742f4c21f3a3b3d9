/*
 * Turns log messages into stamped lines on stderr and in an optional file, with one process-wide
 * LogState behind the static methods. A message goes first to the listeners, then through the
 * level filter, then through the repeat counter, and is stamped and written only if it passes
 * both. LogCapture is a listener that gathers text for as long as it exists.
 */
#include "engine/core/base/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

namespace eng {
namespace {
struct LogState {
    // Warnings and errors seen so far, with how often: a repeat is written again only at 10, 100, 1000, ...
    // times, with its count, so that a fault met every frame does not flood the log.
    std::map<std::string, long, std::less<>> repeats;
    LogLevel minLevel = LogLevel::Info;
    bool toStderr = true;
    std::ofstream file;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
};
LogState& State() {
    static LogState s;
    return s;
}
// "2026-12-25 02:50:01.123" in UTC: when the line was written.
std::string Stamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    long ms = long(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03ld", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

// The text to write for msg, or nothing when it is a repeat to hold back.
bool Repeat(LogState& s, LogLevel level, std::string_view msg, std::string& counted) {
    // Debug and info lines are never counted, so WriteRepeatCounts can send its summaries through
    // Write at Info without filling the table again.
    if (level < LogLevel::Warning) return false;
    constexpr size_t kKept = 4096; // distinct lines remembered; beyond that, new ones are written as they come
    auto it = s.repeats.find(msg);
    if (it == s.repeats.end()) {
        if (s.repeats.size() < kKept) s.repeats.emplace(std::string(msg), 1);
        return false;
    }
    long n = ++it->second;
    // p becomes the first power of ten at or above n: the 10th sighting gives p = 10 and is
    // written with its count, the 11th gives p = 100 and is held back.
    long p = 10;
    while (p < n) p *= 10;
    if (p != n) return true;
    counted = std::string(msg) + " (seen " + std::to_string(n) + " times)";
    return false;
}
} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view msg) {
    auto& s = State();
    if (!s.listeners.empty()) {
        auto copy = s.listeners; // a listener may remove itself
        for (auto& [id, l] : copy) l(level, msg);
    }
    if (level < s.minLevel) return;
    std::string counted;
    if (Repeat(s, level, msg, counted)) return;
    if (!counted.empty()) msg = counted;
    std::string stamp = Stamp();
    if (s.toStderr) {
        std::fprintf(stderr, "%s [%s] %.*s\n", stamp.c_str(), LevelName(level), int(msg.size()), msg.data());
    }
    if (s.file.is_open()) {
        s.file << stamp << " [" << LevelName(level) << "] " << msg << '\n';
        s.file.flush();
    }
}

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    // An ofstream that is already open refuses a second open, so the old file is closed first.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    std::error_code ec;
    // The error in ec is not looked at: a folder that could not be made shows up as the failed
    // open below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }

void Log::WriteRepeatCounts() {
    auto& s = State();
    // Taken out of the state before the loop, because Write runs listeners, which may log warnings
    // and so add to the table being walked.
    auto repeats = std::move(s.repeats);
    s.repeats.clear();
    for (auto& [msg, n] : repeats) {
        long p = 1;
        while (p < n) p *= 10;
        // Counts of 10, 100 and so on were already written when they were reached; a count of 25
        // gives p = 100 and gets its line here.
        if (n > 1 && p != n) Write(LogLevel::Info, "repeated " + std::to_string(n) + " times in all: " + msg);
    }
}
void Log::SetStderr(bool on) { State().toStderr = on; }

int Log::AddListener(Listener l) {
    auto& s = State();
    int id = s.nextId++;
    s.listeners[id] = std::move(l);
    return id;
}
void Log::RemoveListener(int id) { State().listeners.erase(id); }

LogCapture::LogCapture() {
    // The listener holds this object's address, so the destructor has to remove it.
    id_ = Log::AddListener([this](LogLevel level, std::string_view msg) {
        text_ += '[';
        text_ += Log::LevelName(level);
        text_ += "] ";
        text_ += msg;
        text_ += '\n';
    });
}
LogCapture::~LogCapture() { Log::RemoveListener(id_); }

int LogCapture::count(std::string_view s) const {
    int n = 0;
    for (size_t p = text_.find(s); p != std::string::npos; p = text_.find(s, p + s.size())) ++n;
    return n;
}

} // namespace eng
