#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/core/base/Error.h"
#include "engine/core/base/Log.h"
#include "engine/platform/Prefs.h"
#include "tests/engine/platform/PlatformTest.h"

using namespace eng;
using platform_test::TempFolder;

namespace {

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteAll(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs body in a forked child and returns its wait status. The child never returns into the test runner.
int InChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

enum class Store { Memory, Sqlite };

class PrefsStores : public testing::TestWithParam<Store> {
protected:
    std::unique_ptr<Prefs> Make() {
        if (GetParam() == Store::Memory) return std::make_unique<MemoryPrefs>();
        return SqlitePrefs::Open(dir / "data/prefs.db");
    }
    // For the file store: close and open again, so what is read next comes from disk.
    void Reopen() {
        if (GetParam() == Store::Memory) return;
        prefs.reset();
        prefs = Make();
    }
    TempFolder dir;
    std::unique_ptr<Prefs> prefs = Make();
};

INSTANTIATE_TEST_SUITE_P(Both, PrefsStores, testing::Values(Store::Memory, Store::Sqlite),
                         [](const auto& info) { return info.param == Store::Memory ? "Memory" : "Sqlite"; });

TEST_P(PrefsStores, ValuesReadBackByteForByte) {
    const std::map<std::string, std::string> cases = {
        {"name", "Hero  "},                        // trailing blanks kept
        {"  padded key ", "\tleading tab"},       // blanks in keys too
        {"city", "英雄之城"},                      // UTF-8
        {"empty", ""},                             // empty, yet present
        {"lines", "one\ntwo\r\n"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"x'); DROP TABLE prefs; --", "'\"%s?1"}, // keys and values are data, never SQL
        {"", "empty key"},
        {"B", "capital"},
        {"é", "sorted after ASCII"},
    };
    for (auto& [k, v] : cases) prefs->SetString(k, v);
    Reopen();
    for (auto& [k, v] : cases) {
        EXPECT_TRUE(prefs->HasKey(k)) << k;
        EXPECT_EQ(prefs->GetString(k, "default"), v) << k;
    }
    EXPECT_FALSE(prefs->HasKey("absent"));
    EXPECT_EQ(prefs->GetString("absent", "default"), "default");
    EXPECT_FALSE(prefs->HasKey("name ")); // keys are exact too
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(prefs->All(), Entries(cases.begin(), cases.end())); // in byte order of the keys
}

TEST_P(PrefsStores, OverwriteAndDelete) {
    prefs->SetString("level", "1");
    prefs->SetString("level", "2");
    prefs->SetString("coins", "10");
    prefs->SetString("gone", "x");
    prefs->DeleteKey("gone");
    prefs->DeleteKey("never there");
    Reopen();
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(prefs->All(), (Entries{{"coins", "10"}, {"level", "2"}}));

    prefs->DeleteAll();
    Reopen();
    EXPECT_TRUE(prefs->All().empty());
    prefs->SetString("level", "3");
    EXPECT_EQ(prefs->GetString("level"), "3");
}

TEST_P(PrefsStores, NumbersAreStoredAsText) {
    prefs->SetInt("int", -42);
    prefs->SetFloat("tenth", 0.1f);
    prefs->SetFloat("whole", 3.f);
    prefs->SetFloat("huge", 1e20f);
    prefs->SetString("junk", "12abc");
    prefs->SetString("spaced", " 7");
    Reopen();
    EXPECT_EQ(prefs->GetInt("int"), -42);
    EXPECT_EQ(prefs->GetString("tenth"), "0.1");
    EXPECT_EQ(prefs->GetString("whole"), "3");
    EXPECT_EQ(prefs->GetFloat("tenth"), 0.1f);
    EXPECT_EQ(prefs->GetFloat("huge"), 1e20f);
    EXPECT_EQ(prefs->GetInt("absent", 5), 5);

    LogCapture log;
    EXPECT_EQ(prefs->GetInt("junk", 7), 7);
    EXPECT_EQ(prefs->GetInt("spaced", 7), 7);
    EXPECT_EQ(prefs->GetInt("tenth", 7), 7);
    EXPECT_EQ(prefs->GetFloat("junk", 2.5f), 2.5f);
    EXPECT_TRUE(log.contains("\"junk\" holds \"12abc\"")) << log.text();
}

TEST(PrefsCurrent, ScopedStoreRestoresThePreviousOne) {
    Prefs::Current().SetString("outer", "kept");
    {
        ScopedPrefs scoped;
        EXPECT_FALSE(Prefs::Current().HasKey("outer"));
        Prefs::Current().SetString("inner", "1");
    }
    EXPECT_EQ(Prefs::Current().GetString("outer"), "kept");
    EXPECT_FALSE(Prefs::Current().HasKey("inner"));
    Prefs::Current().DeleteKey("outer");
}

// A scratch folder and the store's place in it.
class SqliteFile : public testing::Test {
protected:
    TempFolder dir;
    std::string file = dir / "prefs.db";
};

TEST_F(SqliteFile, WriteSurvivesKillRightAfterItReturns) {
    SqlitePrefs::Open(file)->SetString("coins", "5");
    int status = InChild([&] {
        auto prefs = SqlitePrefs::Open(file);
        prefs->SetString("coins", "1200");
        prefs->SetString("hero", "英雄");
        kill(getpid(), SIGKILL);
        return 1;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    auto prefs = SqlitePrefs::Open(file);
    EXPECT_EQ(prefs->GetString("coins"), "1200");
    EXPECT_EQ(prefs->GetString("hero"), "英雄");
}

// The game saves values it already holds (at boot, on every change): storing what is there must not
// commit anything, while every real change still does. PRAGMA data_version, read on a second connection,
// changes exactly when some other connection has committed.
TEST_F(SqliteFile, StoringTheSameValueAgainCommitsNothing) {
    auto prefs = SqlitePrefs::Open(file);
    prefs->SetString("coins", "5");
    sqlite3* watcher = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &watcher, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto version = [&] {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(watcher, "PRAGMA data_version", -1, &s, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(s), SQLITE_ROW);
        auto v = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return v;
    };
    struct Case {
        const char *key, *value;
        bool commits;
    };
    for (Case c : {Case{"coins", "5", false}, {"coins", "50", true}, {"coins", "50", false}, {"coins", "", true},
                   {"coins", "", false}, {"hero", "", true}}) {
        auto before = version();
        prefs->SetString(c.key, c.value);
        EXPECT_EQ(version() != before, c.commits) << c.key << " = \"" << c.value << "\"";
        EXPECT_EQ(prefs->GetString(c.key, "absent"), c.value);
    }
    sqlite3_close(watcher);
}

// The disk runs out under a write: it must throw, log the path, and keep the old value.
TEST_F(SqliteFile, FailedWriteThrowsAndKeepsTheOldValue) {
    SqlitePrefs::Open(file)->SetString("save", "old");
    int status = InChild([&] {
        auto prefs = SqlitePrefs::Open(file);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024}; // no file may grow past 64 KiB: a full disk, in effect
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        try {
            prefs->SetString("save", std::string(1 << 20, 'x'));
            return 2; // reported success
        } catch (const GameError& e) {
            if (std::string(e.what()).find(file) == std::string::npos) return 3;
        }
        if (!log.contains("[error]") || !log.contains(file)) return 4;
        return prefs->GetString("save") == "old" ? 0 : 5;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2 success reported, 3 error lacks the path, 4 not logged, 5 value lost";
    EXPECT_EQ(SqlitePrefs::Open(file)->GetString("save"), "old");
}

// Ways a file at the store's path can be damaged: each returns the bytes left on disk.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& file)> make;
};

const Damage kDamage[] = {
    {"NotADatabase",
     [](const std::string& file) {
         std::string garbage = "coins=1200\nthis is not a database\n" + std::string(5000, '\x7f');
         WriteAll(file, garbage);
         return garbage;
     }},
    {"CorruptTablePage",
     [](const std::string& file) {
         {
             auto prefs = SqlitePrefs::Open(file);
             for (int i = 0; i < 20; ++i) prefs->SetString("key" + std::to_string(i), "value");
         }
         std::string bytes = ReadAll(file);
         EXPECT_GE(bytes.size(), 8192u);
         bytes.replace(4096, 4096, std::string(4096, '\xa5')); // page 2 holds the table
         WriteAll(file, bytes);
         return bytes;
     }},
    // A sound database of someone else's, with a "prefs" table of another shape: it passes the integrity
    // check, so only our statements find it out, and it must reach its aside name byte for byte.
    {"SomeoneElsesDatabase",
     [](const std::string& file) {
         sqlite3* db = nullptr;
         EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (id INTEGER, blob BLOB); INSERT INTO prefs VALUES (1, x'00ff')",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
         return ReadAll(file);
     }},
    // A sound store cut short (its pages gone): SQLite makes its companions while it finds that out.
    {"TruncatedStore",
     [](const std::string& file) {
         {
             auto prefs = SqlitePrefs::Open(file);
             for (int i = 0; i < 40; ++i) prefs->SetString("key" + std::to_string(i), std::string(100, 'v'));
         }
         std::string bytes = ReadAll(file).substr(0, 3000);
         WriteAll(file, bytes);
         return bytes;
     }},
};

class SqlitePrefsDamage : public SqliteFile, public testing::WithParamInterface<Damage> {};
INSTANTIATE_TEST_SUITE_P(Kinds, SqlitePrefsDamage, testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SqlitePrefsDamage, MovedAsideAndAFreshStoreStarts) {
    std::string damaged = GetParam().make(file);
    WriteAll(file + "-wal", "stale log");
    WriteAll(file + ".damaged-1", "an earlier casualty");
    WriteAll(file + ".damaged-2-shm", "taken");

    LogCapture log;
    auto prefs = SqlitePrefs::Open(file);
    std::string aside = file + ".damaged-3"; // 1 is taken, and so is a companion of 2
    EXPECT_TRUE(log.contains("[error]") && log.contains(file) && log.contains(aside)) << log.text();
    EXPECT_EQ(ReadAll(aside), damaged);
    EXPECT_EQ(ReadAll(aside + "-wal"), "stale log");
    EXPECT_EQ(ReadAll(file + ".damaged-1"), "an earlier casualty");
    EXPECT_EQ(ReadAll(file + ".damaged-2-shm"), "taken");

    EXPECT_TRUE(prefs->All().empty());
    prefs->SetString("coins", "0");
    prefs.reset();
    EXPECT_EQ(SqlitePrefs::Open(file)->GetString("coins"), "0");
}

// Without companions of its own, the damaged store goes aside alone: what SQLite made while opening it
// is neither moved along nor left behind.
TEST_P(SqlitePrefsDamage, OnlyItsOwnCompanionsGoAside) {
    std::string damaged = GetParam().make(file);
    for (const char* c : {"-wal", "-shm", "-journal"}) ASSERT_FALSE(std::filesystem::exists(file + c)) << c;
    SqlitePrefs::Open(file).reset();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"prefs.db", "prefs.db.damaged-1"}));
    EXPECT_EQ(ReadAll(file + ".damaged-1"), damaged);
}

TEST_F(SqliteFile, UnusablePathIsAnErrorNamingIt) {
    WriteAll(dir / "blocker", "a file where a folder should be");
    std::filesystem::create_directory(dir / "folder.db");
    for (std::string file : {dir / "blocker/prefs.db", dir / "folder.db"}) {
        try {
            SqlitePrefs::Open(file);
            ADD_FAILURE() << "opened " << file;
        } catch (const GameError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.db")); // not mistaken for damage
    EXPECT_FALSE(std::filesystem::exists(dir / "folder.db.damaged-1"));
}

} // namespace
