// Our own fuzz driver: runs every input of the corpus folder, then a fixed number of mutants of them,
// made by a seeded generator (the same run every time). A crash, an uncaught exception or a sanitizer
// report ends the process with a failure; a hang is caught by the test's time limit.
//   fuzz_NAME CORPUS_DIR [RUNS [SEED]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Fuzz.h"

namespace {
// Tokens that meet the faults parsers have had: numbers beyond range, marks, separators, JSON structure.
const char* const kTokens[] = {"1e400",  "-1e400", "1e-320", "1e39",   "nan",    "inf",   "-0",     "2147483647",
                               "2147483648", "-2147483649", "18446744073709551616", "\xEF\xBB\xBF", "..",
                               "../", "/", "_", "-", ",", "\n", "\r\n", "\"", "{", "}", "[", "]", ":", "True",
                               "False", "\"template\"", "\"children\"", "\"components\"", "\"type\"", "\"fields\"",
                               "\"overrides\"", "\"clips\"", "\"layers\"", "at ", "stick ", "tap ", "drag ", "key ",
                               "\0", "\xff"};

std::string Mutate(std::string s, const std::vector<std::string>& corpus, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n ? size_t(rng() % n) : 0; };
    int steps = 1 + int(rng() % 4);
    for (int i = 0; i < steps; ++i) {
        size_t at = pick(s.size() + 1);
        switch (rng() % 7) {
        case 0: // flip a bit
            if (!s.empty()) s[pick(s.size())] ^= char(1u << (rng() % 8));
            break;
        case 1: // a random byte
            if (!s.empty()) s[pick(s.size())] = char(rng());
            break;
        case 2: s.insert(at, 1, char(rng())); break;
        case 3: // drop a run
            if (!s.empty()) s.erase(pick(s.size()), 1 + pick(16));
            break;
        case 4: { // repeat a run
            if (s.empty()) break;
            size_t from = pick(s.size()), len = 1 + pick(std::min<size_t>(64, s.size() - from));
            s.insert(at, s.substr(from, len));
            break;
        }
        case 5: { // a token
            std::string t = kTokens[pick(std::size(kTokens))];
            if (t.empty()) t.assign(1, '\0');
            s.insert(at, t);
            break;
        }
        default: { // splice with another input
            const std::string& o = corpus[pick(corpus.size())];
            size_t from = pick(o.size() + 1);
            s = s.substr(0, at) + o.substr(from, pick(o.size() - from + 1));
            break;
        }
        }
    }
    if (s.size() > 1 << 16) s.resize(1 << 16);
    return s;
}

int Run(const std::string& s) { return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [RUNS [SEED]]\n", argv[0]);
        return 2;
    }
    long runs = argc > 2 ? std::atol(argv[2]) : 2000;
    unsigned seed = argc > 3 ? unsigned(std::atol(argv[3])) : 1;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(argv[1]))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end()); // the same order everywhere
    std::vector<std::string> corpus;
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        corpus.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "%s: no inputs in %s\n", argv[0], argv[1]);
        return 2;
    }
    for (auto& c : corpus) Run(c);
    std::mt19937 rng(seed);
    std::string last;
    for (long i = 0; i < runs; ++i) {
        last = Mutate(corpus[rng() % corpus.size()], corpus, rng);
        Run(last);
    }
    std::printf("%s: %zu corpus inputs and %ld mutants (seed %u) ran clean\n", argv[0], corpus.size(), runs, seed);
    return 0;
}
