#pragma once
// Engine log: one line per message, to stderr and (once opened) to the log file, each line
// "YYYY-MM-DD HH:MM:SS.mmm [level] message" (UTC).
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static void Debug(std::string_view msg) { Write(LogLevel::Debug, msg); }
    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    // Warnings and errors: a line already written is held back when it comes again, and written with its
    // count at the 10th, 100th, 1000th... time (listeners still see every one).
    static void Write(LogLevel level, std::string_view msg);
    // One line per held-back warning or error with how often it came in all; the count starts over.
    // The game calls it on its way out.
    static void WriteRepeatCounts();

    // Appends every line to this file as well (created with its folder). Empty path closes it.
    static bool OpenFile(const std::string& path);
    // Lines below this level are dropped (stderr and file). Default: Info.
    static void SetMinLevel(LogLevel level);
    static void SetStderr(bool on);

    // A listener sees every line, whatever the level; tests use it to capture output.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener l);
    static void RemoveListener(int id);

    static const char* LevelName(LogLevel level);
};

// Captures log lines while in scope (for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& text() const { return text_; }
    bool contains(std::string_view s) const { return text_.find(s) != std::string::npos; }
    int count(std::string_view s) const;
    void clear() { text_.clear(); }

private:
    int id_;
    std::string text_;
};

} // namespace eng
