#include <sqlite3.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/base/Error.h"
#include "engine/core/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
struct FinalizeStmt {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;
} // namespace

struct SqlitePrefs::Statements {
    Stmt get, set, del, clear, all;
};

namespace {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;

// Codes that mean the bytes on disk are not a sound database (as opposed to "cannot get at them").
bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Thrown inside TryOpen when the file turns out to be damaged; anything else is a GameError.
struct Damaged {
    std::string reason;
};

std::string Describe(const std::string& file, const std::string& what, sqlite3* db) {
    return "preference store " + file + ": " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

void CheckRc(int rc, sqlite3* db, const std::string& file, const std::string& what) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    if (IsDamage(rc)) throw Damaged{sqlite3_errmsg(db)};
    throw GameError(Describe(file, what, db));
}

Stmt Prepare(sqlite3* db, const std::string& file, const char* sql) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    Stmt owned(s);
    CheckRc(rc, db, file, std::string("cannot prepare ") + sql);
    return owned;
}

// A query on our table that does not compile means the table is not shaped like ours: some other
// database sits at our path.
Stmt PrepareOurs(sqlite3* db, const std::string& file, const char* sql) {
    try {
        return Prepare(db, file, sql);
    } catch (const GameError&) {
        if (sqlite3_errcode(db) != SQLITE_ERROR) throw;
        throw Damaged{std::string("not a preference store: ") + sqlite3_errmsg(db)};
    }
}

// Runs a statement to its end; the first column of each row goes to rows.
void Exec(sqlite3* db, const std::string& file, const char* sql, std::vector<std::string>* rows = nullptr) {
    auto stmt = Prepare(db, file, sql);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (rows) {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
            rows->emplace_back(t ? t : "");
        }
    }
    CheckRc(rc, db, file, std::string("cannot run ") + sql);
}

// Anything at all at that path, a dangling link included.
bool Taken(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames without ever replacing what is at `to`: 0, or the errno (EEXIST when `to` is taken).
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot rename without replacing: look first (the data folder is ours alone).
    if (Taken(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

// Moves the store and its companion files to "<file>.damaged-<N>", N the first number free for all of them.
std::string MoveAside(const std::string& file) {
    for (int n = 1;; ++n) {
        std::string aside = file + ".damaged-" + std::to_string(n);
        bool free = !Taken(aside);
        for (const char* c : kCompanions) free = free && !Taken(aside + c);
        if (!free) continue;
        int err = RenameNoReplace(file, aside);
        if (err == EEXIST) continue;
        if (err)
            throw GameError("preference store " + file + " is damaged and cannot be moved aside to " + aside + ": " +
                            std::strerror(err));
        for (const char* c : kCompanions) {
            if (!Taken(file + c)) continue;
            err = RenameNoReplace(file + c, aside + c);
            if (err)
                throw GameError("preference store " + file + " is damaged; moved it to " + aside + " but cannot move " +
                                file + c + " to " + aside + c + ": " + std::strerror(err));
        }
        return aside;
    }
}

// A transaction committed to the write-ahead log is in the operating system's hands once its write
// returns, so it survives the process being killed. synchronous=NORMAL leaves out the flush to the disk at
// each commit (that guards against power loss, which is not promised) and flushes at checkpoints, so a
// power cut may lose the last commits but never damages the file. In rollback-journal mode (where WAL is
// unavailable) NORMAL could damage it on a power cut, so there it stays FULL.
void UseWriteAheadLog(sqlite3* db, const std::string& file) {
    std::vector<std::string> mode;
    Exec(db, file, "PRAGMA journal_mode=WAL", &mode);
    bool wal = mode.size() == 1 && mode[0] == "wal";
    Exec(db, file, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
}

void BindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* s, int col) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return p ? std::string(p, size_t(sqlite3_column_bytes(s, col))) : std::string();
}

// Leaves a statement ready for its next use however the call ends.
struct ResetOnExit {
    sqlite3_stmt* s;
    ~ResetOnExit() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

} // namespace

SqlitePrefs::SqlitePrefs(std::string file, sqlite3* db, std::unique_ptr<Statements> st)
    : file_(std::move(file)), db_(db), st_(std::move(st)) {}

SqlitePrefs::~SqlitePrefs() {
    st_.reset();
    sqlite3_close(db_);
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& file) {
    std::string folder = fs::path(file).parent_path().string(), error;
    if (!folder.empty() && !Paths::EnsureDir(folder, &error))
        throw GameError("preference store " + file + ": cannot create its folder " + folder + ": " + error);

    // The companions a damaged store brings along go aside with it; those SQLite makes while probing it
    // (the shared-memory index, an empty log) are not its own and are removed.
    bool hadCompanion[std::size(kCompanions)];
    for (size_t i = 0; i < std::size(kCompanions); ++i) hadCompanion[i] = Taken(file + kCompanions[i]);
    std::string damage;
    if (auto prefs = TryOpen(file, damage)) return prefs;
    for (size_t i = 0; i < std::size(kCompanions); ++i) {
        std::error_code ec;
        if (!hadCompanion[i]) fs::remove(file + kCompanions[i], ec);
    }
    std::string aside = MoveAside(file);
    Log::Error("preference store " + file + " is damaged (" + damage + "); moved it aside to " + aside +
               " and starting with a fresh store");
    if (auto prefs = TryOpen(file, damage)) return prefs;
    throw GameError("preference store " + file + ": a freshly created store reads as damaged (" + damage + ")");
}

// The store, or nullptr with the reason when the file is damaged. Other failures throw GameError.
std::unique_ptr<SqlitePrefs> SqlitePrefs::TryOpen(const std::string& file, std::string& damage) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK && !IsDamage(rc)) throw GameError(Describe(file, "cannot open", raw));
    // Without write access every save would fail later: say so now.
    if (rc == SQLITE_OK && sqlite3_db_readonly(raw, "main") == 1)
        throw GameError("preference store " + file + ": the file is read-only, so progress could not be saved");
    try {
        if (rc != SQLITE_OK) throw Damaged{sqlite3_errmsg(raw)};
        // Until the file has passed its check, closing must not fold a write-ahead log into it.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
        std::vector<std::string> check;
        Exec(raw, file, "PRAGMA quick_check", &check);
        if (check.size() != 1 || check[0] != "ok") throw Damaged{"integrity check: " + (check.empty() ? "" : check[0])};

        sqlite3_busy_timeout(raw, 5000); // another herocity process (e.g. `herocity prefs list`) may hold a lock
        Exec(raw, file, "PRAGMA synchronous=FULL");
        // A new store has no header to keep as it was found: it starts in WAL, and its empty first pages
        // are not worth flushes of a rollback journal (a power cut there leaves an empty store or one
        // moved aside, nothing lost).
        std::vector<std::string> pages;
        Exec(raw, file, "PRAGMA page_count", &pages);
        bool fresh = pages.size() == 1 && pages[0] == "0";
        if (fresh) {
            Exec(raw, file, "PRAGMA synchronous=OFF");
            UseWriteAheadLog(raw, file);
        }
        Exec(raw, file,
             "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID");

        // Our statements compile only on a table shaped like ours: a file that fails here is moved aside
        // as it was found, so nothing may change its header (as the switch to WAL does) before.
        auto st = std::make_unique<Statements>();
        st->get = PrepareOurs(raw, file, "SELECT value FROM prefs WHERE key = ?1");
        st->set = PrepareOurs(raw, file,
                              "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2");
        st->del = PrepareOurs(raw, file, "DELETE FROM prefs WHERE key = ?1");
        st->clear = PrepareOurs(raw, file, "DELETE FROM prefs");
        st->all = PrepareOurs(raw, file, "SELECT key, value FROM prefs ORDER BY key");
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
        if (!fresh) UseWriteAheadLog(raw, file);
        return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(file, db.release(), std::move(st)));
    } catch (const Damaged& d) {
        damage = d.reason;
        return nullptr;
    }
}

void SqlitePrefs::Fail(const std::string& what) {
    std::string msg = Describe(file_, what, db_);
    Log::Error(msg);
    throw GameError(msg);
}

bool SqlitePrefs::Find(const std::string& key, std::string* value) {
    sqlite3_stmt* s = st_->get.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) Fail("cannot read \"" + key + "\"");
    if (value) *value = ColumnText(s, 0);
    return true;
}

void SqlitePrefs::Write(sqlite3_stmt* s, const std::string& what) {
    ResetOnExit reset{s};
    if (sqlite3_step(s) != SQLITE_DONE) Fail(what);
}

bool SqlitePrefs::HasKey(const std::string& key) { return Find(key, nullptr); }

std::string SqlitePrefs::GetString(const std::string& key, const std::string& def) {
    std::string value;
    return Find(key, &value) ? value : def;
}

void SqlitePrefs::SetString(const std::string& key, const std::string& value) {
    sqlite3_stmt* s = st_->set.get();
    BindText(s, 1, key);
    BindText(s, 2, value);
    Write(s, "cannot write \"" + key + "\"");
}

void SqlitePrefs::DeleteKey(const std::string& key) {
    BindText(st_->del.get(), 1, key);
    Write(st_->del.get(), "cannot delete \"" + key + "\"");
}

void SqlitePrefs::DeleteAll() { Write(st_->clear.get(), "cannot delete all keys"); }

std::vector<std::pair<std::string, std::string>> SqlitePrefs::All() {
    sqlite3_stmt* s = st_->all.get();
    ResetOnExit reset{s};
    std::vector<std::pair<std::string, std::string>> out;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) out.emplace_back(ColumnText(s, 0), ColumnText(s, 1));
    if (rc != SQLITE_DONE) Fail("cannot list the keys");
    return out;
}

} // namespace eng
