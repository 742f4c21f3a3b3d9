// A target that fails on purpose, for checking the driver: "abort" aborts, "throw" throws out of the
// target, "fine" (or anything else) passes.
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in = fuzz::Text(data, size);
    if (in.find("abort") != std::string::npos) std::abort();
    if (in.find("throw") != std::string::npos) throw std::runtime_error("thrown by the target");
    return 0;
}
