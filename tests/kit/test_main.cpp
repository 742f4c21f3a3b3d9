// The main of every test binary: registers the types the binary's content may name (the functions
// given to hc_add_test's REGISTER, see tests/CMakeLists.txt), then runs the tests.
#include <gtest/gtest.h>

void RegisterTestTypes(); // generated per test binary

int main(int argc, char** argv) {
    RegisterTestTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
