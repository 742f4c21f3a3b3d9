// Our own fuzz driver: runs every input of the corpus folder, then a fixed number of mutants of them,
// made by a seeded generator (the same run every time). A crash, an uncaught exception, a sanitizer
// report or an input that runs for kHangSeconds ends the process with a failure, and the input that did
// it is kept: written to $HEROCITY_FUZZ_FAILURES (else ./fuzz-failures) as NAME-<hash of the input>,
// and that file is named on stderr. Rerun it with: fuzz_NAME FOLDER_HOLDING_IT 0
//   fuzz_NAME CORPUS_DIR [RUNS [SEED]]
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "Fuzz.h"
#include "engine/core/base/Files.h"

// Present when the build has a sanitizer: called when it has reported, before the process ends.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {
constexpr int kHangSeconds = 20;

// What the failure handlers need, set up before the first input (they may only make system calls).
struct Failure {
    char folder[4096] = "";
    char name[256] = "";
    const std::string* input = nullptr; // the input running now
    volatile std::sig_atomic_t progress = 0, seen = 0;
    volatile std::sig_atomic_t kept = 0;
};
Failure g_failure;

void Say(const char* s) {
    ssize_t ignored = ::write(STDERR_FILENO, s, std::strlen(s));
    (void)ignored;
}

// Writes the running input to FOLDER/NAME-<hash> and names it on stderr; once.
void KeepInput() {
    if (g_failure.kept || !g_failure.input) return;
    g_failure.kept = 1;
    const std::string& in = *g_failure.input;
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : in) h = (h ^ c) * 1099511628211ull;
    char path[4096 + 300];
    char hex[17];
    for (int i = 0; i < 16; ++i) hex[i] = "0123456789abcdef"[(h >> (60 - 4 * i)) & 15];
    hex[16] = 0;
    path[0] = 0;
    std::strncat(path, g_failure.folder, sizeof path - 1);
    std::strncat(path, "/", sizeof path - std::strlen(path) - 1);
    std::strncat(path, g_failure.name, sizeof path - std::strlen(path) - 1);
    std::strncat(path, "-", sizeof path - std::strlen(path) - 1);
    std::strncat(path, hex, sizeof path - std::strlen(path) - 1);
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (size_t done = 0; ok && done < in.size();) {
        ssize_t n = ::write(fd, in.data() + done, in.size() - done);
        if (n <= 0) ok = false;
        else done += size_t(n);
    }
    if (fd >= 0) ::close(fd);
    Say(ok ? "fuzz: the failing input is kept in " : "fuzz: cannot keep the failing input in ");
    Say(path);
    Say("\n");
}

void OnFatalSignal(int sig) {
    KeepInput();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void OnWatch(int) {
    if (g_failure.progress != g_failure.seen) {
        g_failure.seen = g_failure.progress;
        return;
    }
    Say("fuzz: an input has run for more than its time: a hang\n");
    KeepInput();
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void KeepFailures(const char* program) {
    const char* dir = std::getenv("HEROCITY_FUZZ_FAILURES");
    std::string folder = dir && *dir ? dir : "fuzz-failures";
    ::mkdir(folder.c_str(), 0755);
    std::snprintf(g_failure.folder, sizeof g_failure.folder, "%s", folder.c_str());
    std::string name = program;
    name = name.substr(name.rfind('/') + 1);
    if (name.rfind("fuzz_", 0) == 0) name = name.substr(5);
    std::snprintf(g_failure.name, sizeof g_failure.name, "%s", name.c_str());
    // A sanitizer's report (a bad access included) comes through its callback; without one, the signals.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(KeepInput);
    else
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, OnFatalSignal);
    std::signal(SIGABRT, OnFatalSignal); // an uncaught exception ends in abort()
    std::signal(SIGALRM, OnWatch);
    itimerval every{{kHangSeconds, 0}, {kHangSeconds, 0}};
    ::setitimer(ITIMER_REAL, &every, nullptr);
}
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

int Run(const std::string& s) {
    g_failure.input = &s;
    int r = LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    g_failure.progress = g_failure.progress + 1;
    return r;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [RUNS [SEED]]\n", argv[0]);
        return 2;
    }
    long runs = argc > 2 ? std::atol(argv[2]) : 2000;
    unsigned seed = argc > 3 ? unsigned(std::atol(argv[3])) : 1;
    std::vector<std::string> corpus;
    for (const std::string& name : eng::Files::List(argv[1])) { // sorted: the same order everywhere
        std::string text, error;
        if (eng::Files::ReadRegular(std::string(argv[1]) + "/" + name, text, error)) corpus.push_back(std::move(text));
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "%s: no inputs in %s\n", argv[0], argv[1]);
        return 2;
    }
    KeepFailures(argv[0]);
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
