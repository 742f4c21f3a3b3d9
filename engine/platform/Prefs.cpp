/*
 * Builds typed access on top of the text-only store interface and keeps the process's current
 * store in one static slot. Numbers pass through SetString and GetString as text, so each kind of
 * store gets them without code of its own. Every replacement of the current store goes through
 * Swap, which the scoped guard also uses to put the old one back.
 */
#include "engine/platform/Prefs.h"

#include <charconv>

#include "engine/core/base/Log.h"

namespace eng {
namespace {

// Holds a store from first use on, and Swap replaces null with an in-memory one, so Current can
// dereference it unchecked.
std::unique_ptr<Prefs>& Slot() {
    static std::unique_ptr<Prefs> current = std::make_unique<MemoryPrefs>();
    return current;
}

// Parses the whole text as a T; anything left over (blanks, units) makes it not a number.
template <class T> bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // "42" passes; "42 " stops before the end and 3000000000 overflows an int, so both fail.
    return ec == std::errc() && p == end && !text.empty();
}

template <class T> T GetNumber(Prefs& prefs, const std::string& key, T def, const char* kind) {
    // Asked first so that an absent key gives def silently, while a stored empty text is reported
    // as a bad number.
    if (!prefs.HasKey(key)) return def;
    std::string text = prefs.GetString(key);
    T v{};
    if (ParseWhole(text, v)) return v;
    Log::Warning("prefs: \"" + key + "\" holds \"" + text + "\", not " + kind + "; using the default");
    return def;
}

template <class T> std::string NumberText(T v) {
    // An int needs at most 11 characters and the shortest float text also fits, so the error code
    // goes unread.
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v); // shortest text that reads back the same
    return std::string(buf, p);
}

} // namespace

int Prefs::GetInt(const std::string& key, int def) { return GetNumber(*this, key, def, "an integer"); }
void Prefs::SetInt(const std::string& key, int value) { SetString(key, NumberText(value)); }
float Prefs::GetFloat(const std::string& key, float def) { return GetNumber(*this, key, def, "a number"); }
void Prefs::SetFloat(const std::string& key, float value) { SetString(key, NumberText(value)); }

Prefs& Prefs::Current() { return *Slot(); }

std::unique_ptr<Prefs> Prefs::Swap(std::unique_ptr<Prefs> prefs) {
    if (!prefs) prefs = std::make_unique<MemoryPrefs>();
    // After the exchange the parameter owns the old store, which goes back to the caller.
    std::swap(prefs, Slot());
    return prefs;
}

// Drops what Swap returns, so the old store is destroyed here.
void Prefs::Install(std::unique_ptr<Prefs> prefs) { Swap(std::move(prefs)); }

ScopedPrefs::ScopedPrefs(std::unique_ptr<Prefs> prefs) : previous_(Prefs::Swap(std::move(prefs))) {}
// Destroys whatever store is current by then, so nested scopes must end in reverse order.
ScopedPrefs::~ScopedPrefs() { Prefs::Swap(std::move(previous_)); }

bool MemoryPrefs::HasKey(const std::string& key) { return values_.count(key) != 0; }

std::string MemoryPrefs::GetString(const std::string& key, const std::string& def) {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

void MemoryPrefs::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
void MemoryPrefs::DeleteKey(const std::string& key) { values_.erase(key); }
void MemoryPrefs::DeleteAll() { values_.clear(); }

std::vector<std::pair<std::string, std::string>> MemoryPrefs::All() { return {values_.begin(), values_.end()}; }

} // namespace eng
