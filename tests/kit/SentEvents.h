#pragma once
// An analytics service that keeps what it is sent: one row per parameter of each event.
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace eng::test {

struct SentEvents : eng::Analytics {
    struct Row {
        std::string name, key, value;
    };
    std::vector<Row> rows;
    void Init(const std::string&, const std::string&) override {}
    void PageBegin(const std::string&) override {}
    void PageEnd(const std::string&) override {}
    void Event(const std::string& name, double, const eng::AnalyticsParams& params) override {
        for (auto& [k, v] : params) rows.push_back({name, k, v});
    }
    int count(const std::string& name) const {
        int n = 0;
        for (auto& r : rows) n += r.name == name;
        return n;
    }
    // The rows of one event, in the order sent.
    std::vector<Row> of(const std::string& name) const {
        std::vector<Row> out;
        for (auto& r : rows)
            if (r.name == name) out.push_back(r);
        return out;
    }
};

} // namespace eng::test
