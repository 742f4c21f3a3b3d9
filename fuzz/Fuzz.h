#pragma once
// A fuzz target: one function that takes any bytes and must neither crash, hang, nor trip a sanitizer.
// Every target builds two ways: with our own seeded mutation loop (Driver.cpp: CI runs it on a bounded
// number of inputs) and, with -DHEROCITY_LIBFUZZER=ON under clang, with libFuzzer.
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {
inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
// Quiets the log (loaders report every bad input) once per process.
void Quiet();
} // namespace fuzz
