#pragma once
// Analytics behind an interface. The local implementation appends every call to a SQLite table in the
// data folder (analytics.db), names and values kept byte for byte; `herocity analytics list | summary`
// reads it back.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

using AnalyticsParams = std::map<std::string, std::string>;

class Analytics {
public:
    virtual ~Analytics() = default;
    // No custom data is sent with the start-up.
    virtual void Init(const std::string& appId, const std::string& channelId) = 0;
    virtual void PageBegin(const std::string& page) = 0;
    virtual void PageEnd(const std::string& page) = 0;
    virtual void Event(const std::string& name, double value, const AnalyticsParams& params) = 0;
};

// One stored row. kind: "init" (name = app id, params {"channel": ...}), "pageBegin", "pageEnd", "event".
struct AnalyticsRecord {
    std::int64_t id = 0;
    std::string at; // local time "yyyy-MM-dd HH:mm:ss"
    std::string kind;
    std::string name;
    double value = 0;
    AnalyticsParams params;
};

class SqliteAnalytics : public Analytics {
public:
    // dataDir: the folder of analytics.db (made when missing). A file that is not a store is left as it
    // is: every call then logs an error naming it and nothing is written.
    explicit SqliteAnalytics(std::string dataDir);
    ~SqliteAnalytics() override;
    void Init(const std::string& appId, const std::string& channelId) override;
    void PageBegin(const std::string& page) override;
    void PageEnd(const std::string& page) override;
    void Event(const std::string& name, double value, const AnalyticsParams& params) override;

    const std::string& file() const { return file_; }
    bool ok() const { return db_ != nullptr; }

private:
    void append(const std::string& kind, const std::string& name, double value, const AnalyticsParams& params);
    std::string file_;
    struct Db;
    Db* db_ = nullptr;
};

std::string AnalyticsFile(const std::string& dataDir); // dataDir + "/analytics.db"
// Reads every row in order. False with a message naming the file when it cannot be read; a missing file
// is an empty store (true, no rows).
bool ReadAnalytics(const std::string& file, std::vector<AnalyticsRecord>& out, std::string& error);

} // namespace eng
