#pragma once
// The preference store: small key/value texts that outlive the process. The game's save data lives here,
// so a write that returned is on disk and a write that failed says so (GameError), never silently.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Prefs {
public:
    virtual ~Prefs() = default;

    virtual bool HasKey(const std::string& key) = 0;
    // The stored text, byte for byte; def when the key is absent (an empty value is not absent).
    virtual std::string GetString(const std::string& key, const std::string& def = "") = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Deleting an absent key does nothing.
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every entry, sorted by key (byte order).
    virtual std::vector<std::pair<std::string, std::string>> All() = 0;

    // Numbers are stored as text ("42", "0.1"; always with '.', whatever the locale). A value that is not
    // a number of that kind reads as def, with a warning naming the key.
    int GetInt(const std::string& key, int def = 0);
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float def = 0.f);
    void SetFloat(const std::string& key, float value);

    // The process's store: an in-memory one until the app installs the real one. Install(nullptr) goes
    // back to a fresh in-memory store. References to the previous store die with it.
    static Prefs& Current();
    static void Install(std::unique_ptr<Prefs> prefs);
    // Installs prefs and hands back the store it replaces.
    static std::unique_ptr<Prefs> Swap(std::unique_ptr<Prefs> prefs);
};

// Installs a store (a fresh in-memory one by default) while in scope, then puts the previous one back.
class ScopedPrefs {
public:
    explicit ScopedPrefs(std::unique_ptr<Prefs> prefs = nullptr);
    ~ScopedPrefs();
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;
    Prefs& prefs() { return Prefs::Current(); }

private:
    std::unique_ptr<Prefs> previous_;
};

class MemoryPrefs : public Prefs {
public:
    bool HasKey(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& def = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, std::string>> All() override;

private:
    std::map<std::string, std::string> values_;
};

// A SQLite file holding one table (key TEXT primary key, value TEXT). Every write is its own transaction,
// committed with a full sync before it returns, so it survives the process being killed right after.
class SqlitePrefs : public Prefs {
public:
    // Opens or creates the store, creating its folder. A damaged file, or one that is not a database,
    // is renamed to "<file>.damaged-<N>" (first N free for it and its -wal/-shm; nothing is overwritten),
    // logged as an error, and a fresh store takes its place.
    // Throws GameError naming the path when the folder cannot be created, the file cannot be opened,
    // or a damaged file cannot be moved aside.
    static std::unique_ptr<SqlitePrefs> Open(const std::string& file);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    const std::string& file() const { return file_; }

    // Reads and writes that fail (disk full, read-only, I/O error) log an error with the path and throw
    // GameError; a failed write leaves the old value.
    bool HasKey(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& def = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, std::string>> All() override;

private:
    struct Statements;
    SqlitePrefs(std::string file, sqlite3* db, std::unique_ptr<Statements> st);
    static std::unique_ptr<SqlitePrefs> TryOpen(const std::string& file, std::string& damage);
    bool Find(const std::string& key, std::string* value);
    void Write(sqlite3_stmt* stmt, const std::string& what);
    [[noreturn]] void Fail(const std::string& what);

    std::string file_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> st_;
};

} // namespace eng
