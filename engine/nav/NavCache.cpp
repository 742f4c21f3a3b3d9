// The navmesh cache: a bake kept on disk under the data folder, named by the hash of what it was baked
// from, so that the same geometry with the same settings loads instead of baking again.
//
// File: "HCNAVMSH", u32 format, u32 zero, the 16-digit key, u64 data size, u64 data checksum, then the
// Detour data. Anything that does not add up is refused, never half-trusted.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/core/base/Files.h"
#include "engine/nav/detail/NavWorld.h"
#include "engine/platform/Paths.h"

namespace eng {
namespace {
constexpr char kMagic[8] = {'H', 'C', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kFormat = 1;
constexpr size_t kKeyLen = 16;
constexpr size_t kHeader = sizeof(kMagic) + 4 + 4 + kKeyLen + 8 + 8;

uint64_t Fnv(uint64_t h, const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
    return h;
}
constexpr uint64_t kFnvStart = 14695981039346656037ull;

template <class T> void Put(std::string& s, T v) { s.append(reinterpret_cast<const char*>(&v), sizeof(v)); }
template <class T> T Get(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}
} // namespace

std::string NavCache::Key(const NavGeometry& g, const NavSettings& s) {
    uint64_t h = Fnv(kFnvStart, &kFormat, sizeof(kFormat));
    const float set[] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight};
    h = Fnv(h, set, sizeof(set));
    uint64_t counts[2] = {g.verts.size(), g.tris.size()};
    h = Fnv(h, counts, sizeof(counts));
    h = Fnv(h, g.verts.data(), g.verts.size() * sizeof(float));
    h = Fnv(h, g.tris.data(), g.tris.size() * sizeof(int));
    char buf[kKeyLen + 1];
    std::snprintf(buf, sizeof(buf), "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string NavCache::Folder() { return Paths::DataDir() + "/cache/navmesh"; }
std::string NavCache::FileFor(const std::string& key) { return Folder() + "/" + key + ".bin"; }

bool NavCache::Read(const std::string& file, const std::string& key, std::vector<unsigned char>& data,
                    std::string& error, bool& exists) {
    data.clear();
    std::error_code ec;
    exists = std::filesystem::exists(file, ec);
    if (!exists) {
        error = "no cache file";
        return false;
    }
    std::string bytes;
    if (!Files::ReadRegular(file, bytes, error)) return false;
    std::vector<unsigned char> all(bytes.begin(), bytes.end());
    if (all.size() < kHeader) {
        error = "truncated: " + std::to_string(all.size()) + " bytes, shorter than its header";
        return false;
    }
    const unsigned char* p = all.data();
    if (std::memcmp(p, kMagic, sizeof(kMagic)) != 0) {
        error = "not a navmesh cache file (bad signature)";
        return false;
    }
    p += sizeof(kMagic);
    if (uint32_t f = Get<uint32_t>(p); f != kFormat) {
        error = "format " + std::to_string(f) + ", expected " + std::to_string(kFormat);
        return false;
    }
    p += 8;
    if (std::string(reinterpret_cast<const char*>(p), kKeyLen) != key) {
        error = "baked from other geometry (key differs from its name)";
        return false;
    }
    p += kKeyLen;
    uint64_t size = Get<uint64_t>(p), sum = Get<uint64_t>(p + 8);
    if (size != all.size() - kHeader) {
        error = "truncated or padded: header says " + std::to_string(size) + " data bytes, file has " +
                std::to_string(all.size() - kHeader);
        return false;
    }
    if (Fnv(kFnvStart, all.data() + kHeader, size_t(size)) != sum) {
        error = "damaged: checksum mismatch";
        return false;
    }
    data.assign(all.begin() + long(kHeader), all.end());
    return true;
}

bool NavCache::Write(const std::string& file, const std::string& key, const std::vector<unsigned char>& data,
                     std::string& error) {
    std::string dir = std::filesystem::path(file).parent_path().string();
    if (!Paths::EnsureDir(dir, &error)) {
        error = "cannot make the folder " + dir + ": " + error;
        return false;
    }
    std::string head(kMagic, sizeof(kMagic));
    Put(head, kFormat);
    Put(head, uint32_t(0));
    head += key.substr(0, kKeyLen);
    head.resize(sizeof(kMagic) + 8 + kKeyLen, '0');
    Put(head, uint64_t(data.size()));
    Put(head, Fnv(kFnvStart, data.data(), data.size()));
    // Files::Write: a temporary file beside it, renamed over the old one: readers see the old file or the new, whole.
    head.append(reinterpret_cast<const char*>(data.data()), data.size());
    return Files::Write(file, head, error);
}

} // namespace eng
