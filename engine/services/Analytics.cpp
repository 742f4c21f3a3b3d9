/*
 * Keeps analytics calls as rows of one SQLite table and reads them back. The constructor opens the
 * file, makes the table and prepares a single INSERT; Init, PageBegin, PageEnd and Event all go
 * through append(), which runs that statement once per call. If a step of opening fails, db_ stays
 * null and append() logs and drops what it is given. ReadAnalytics() does not need the writer: it
 * opens its own read-only connection and turns rows back into records.
 */
#include "engine/services/Analytics.h"

#include <filesystem>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Paths.h"

namespace eng {

namespace {
// AUTOINCREMENT does not give an id twice, so sorting by id restores the order of writing.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, at TEXT NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL,"
    " value REAL NOT NULL DEFAULT 0, params TEXT NOT NULL DEFAULT '{}')";

std::string DbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "cannot open"; }
} // namespace

struct SqliteAnalytics::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    ~Db() {
        // The statement goes first: sqlite3_close refuses a connection that still has an
        // unfinalized statement.
        if (insert) sqlite3_finalize(insert);
        if (db) sqlite3_close(db);
    }
};

std::string AnalyticsFile(const std::string& dataDir) { return dataDir + "/analytics.db"; }

SqliteAnalytics::SqliteAnalytics(std::string dataDir) : file_(AnalyticsFile(dataDir)) {
    std::string err;
    if (!Paths::EnsureDir(dataDir, &err)) {
        Log::Error("analytics store " + file_ + ": " + err);
        return;
    }
    // Stays with the unique_ptr until every step has worked, so an early return cleans up. SQLite
    // can hand out a handle that needs closing even when the open fails.
    auto d = std::make_unique<Db>();
    if (sqlite3_open_v2(file_.c_str(), &d->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        // One event, one commit: in the write-ahead log with synchronous=NORMAL a commit costs no flush to
        // the disk and still survives the process being killed (only a power cut may lose the last ones).
        sqlite3_exec(d->db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(d->db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(d->db, "INSERT INTO analytics_events (at, kind, name, value, params) VALUES (?,?,?,?,?)", -1,
                           &d->insert, nullptr) != SQLITE_OK) {
        Log::Error("analytics store " + file_ + ": " + DbError(d->db) + "; analytics are not recorded");
        return;
    }
    db_ = d.release();
}

SqliteAnalytics::~SqliteAnalytics() { delete db_; }

void SqliteAnalytics::append(const std::string& kind, const std::string& name, double value, const AnalyticsParams& params) {
    if (!db_) {
        Log::Error("analytics store " + file_ + " is not open; " + kind + " \"" + name + "\" dropped");
        return;
    }
    std::string text;
    try {
        // dump() throws on text that is not UTF-8, which costs this one row. An empty map gives
        // "{}", still the object that the reader asks for.
        text = nlohmann::json(params).dump();
    } catch (const std::exception& e) {
        Log::Error("analytics " + kind + " \"" + name + "\": parameters are not UTF-8 text; dropped");
        return;
    }
    std::string at = Text::FormatDate(Clock::LocalNow(), "yyyy-MM-dd HH:mm:ss");
    sqlite3_stmt* s = db_->insert;
    // After a run the statement takes new bindings only once it is reset. The old ones survive the
    // reset, but all five are set again below.
    sqlite3_reset(s);
    // SQLITE_TRANSIENT makes SQLite copy the text, so the statement, which outlives this call,
    // keeps no pointer into these strings.
    sqlite3_bind_text(s, 1, at.c_str(), int(at.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, kind.c_str(), int(kind.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, name.c_str(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(s, 4, value);
    sqlite3_bind_text(s, 5, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) Log::Error("analytics store " + file_ + ": " + DbError(db_->db));
}

void SqliteAnalytics::Init(const std::string& appId, const std::string& channelId) {
    append("init", appId, 0, {{"channel", channelId}});
}
void SqliteAnalytics::PageBegin(const std::string& page) { append("pageBegin", page, 0, {}); }
void SqliteAnalytics::PageEnd(const std::string& page) { append("pageEnd", page, 0, {}); }
void SqliteAnalytics::Event(const std::string& name, double value, const AnalyticsParams& params) {
    append("event", name, value, params);
}

bool ReadAnalytics(const std::string& file, std::vector<AnalyticsRecord>& out, std::string& error) {
    out.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT id, at, kind, name, value, params FROM analytics_events ORDER BY id", -1, &s,
                           nullptr) == SQLITE_OK) {
        ok = true;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            AnalyticsRecord r;
            auto col = [&](int i) {
                // The text is fetched before its length: fetching may convert the value, and the
                // byte count must be that of the converted text.
                auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                return p ? std::string(p, size_t(sqlite3_column_bytes(s, i))) : std::string();
            };
            r.id = sqlite3_column_int64(s, 0);
            r.at = col(1);
            r.kind = col(2);
            r.name = col(3);
            r.value = sqlite3_column_double(s, 4);
            // With exceptions off, malformed text gives a discarded value, which is no object
            // either, so one test catches both. Rows before the bad one stay in out.
            auto j = nlohmann::json::parse(col(5), nullptr, false);
            if (!j.is_object()) {
                error = file + ": row " + std::to_string(r.id) + ": parameters are not a JSON object";
                ok = false;
                break;
            }
            // Values other than strings are kept as their JSON text: 5 becomes "5".
            for (auto& [k, v] : j.items()) r.params[k] = v.is_string() ? v.get<std::string>() : v.dump();
            out.push_back(std::move(r));
        }
        // The loop also ends on a read error, told apart by rc. A bad row has already set its own
        // message, which ok protects here.
        if (ok && rc != SQLITE_DONE) {
            error = file + ": " + DbError(db);
            ok = false;
        }
    } else {
        error = file + ": " + DbError(db);
    }
    if (s) sqlite3_finalize(s);
    if (db) sqlite3_close(db);
    return ok;
}

} // namespace eng
