#pragma once
// The replays the tests play, kept under tests/replays/.
#include <fstream>
#include <sstream>
#include <string>

namespace eng::test {

// The text of tests/replays/NAME; false with "missing replay NAME" in error when there is no such file.
inline bool ReadReplayFile(const std::string& name, std::string& text, std::string& error) {
    std::ifstream in(std::string(HEROCITY_TEST_DIR) + "/replays/" + name);
    if (!in) {
        error = "missing replay " + name;
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

} // namespace eng::test
