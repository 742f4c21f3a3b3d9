#pragma once
// The city's replays from the boot scene write state dumps; these read them: the dumps' folder of a test,
// an object by path, its position and a component by type.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace city_test::dumps {

struct Dumps {
    std::string dir;
    Dumps() {
        dir = (std::filesystem::temp_directory_path() / ("city-replay-" + std::to_string(::getpid()) + "-" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        std::filesystem::create_directories(dir);
    }
    ~Dumps() {
        if (!getenv("CITY_KEEP_DUMPS")) std::filesystem::remove_all(dir);
    }
    nlohmann::json Read(const std::string& name) const {
        std::ifstream in(dir + "/" + name);
        EXPECT_TRUE(in) << name;
        nlohmann::json j;
        if (in) in >> j;
        return j;
    }
};

inline const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

inline glm::vec3 Position(const nlohmann::json& o) { return {o["position"][0], o["position"][1], o["position"][2]}; }

inline const nlohmann::json* Component(const nlohmann::json& o, const std::string& type) {
    for (const auto& c : o["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

} // namespace city_test::dumps
