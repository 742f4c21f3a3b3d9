/*
 * Translates authored texts through one JSON table per language, read from the content folder on
 * first use and again whenever that folder changes. The tables, the current language and a version
 * number live in one shared Table, and lookups make sure it is loaded before they read it. A text
 * without a translation comes back as authored, so a missing table or entry never leaves a blank.
 */
#include "engine/core/Strings.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/core/base/Log.h"

namespace eng {
namespace {
struct Table {
    std::string language = "zh";
    std::map<std::string, std::map<std::string, std::string>> byLanguage;
    bool loaded = false;
    std::string loadedFrom;
    // Goes up on each language change and each reading of the tables, so a caller that keeps
    // translated text can compare versions to see when it is stale.
    uint64_t version = 1;
};
Table& T() {
    static Table t;
    return t;
}
void EnsureLoaded() {
    Table& t = T();
    if (t.loaded && t.loadedFrom == Resources::ContentDir()) return;
    // Set before the files are read, so a missing or faulty table is not tried again on every
    // lookup; it takes Reload() or another content folder.
    t.loaded = true;
    t.loadedFrom = Resources::ContentDir();
    t.byLanguage.clear();
    ++t.version;
    for (const auto& lang : Strings::Languages()) {
        std::string file = Resources::ContentDir() + "/strings/" + lang + ".json", text, err;
        if (!Resources::ReadFile(file, text, err)) continue; // no table: texts as authored
        try {
            auto j = nlohmann::json::parse(text);
            if (!j.is_object()) throw std::runtime_error("expected an object of texts");
            for (auto& [k, v] : j.items()) {
                if (!v.is_string()) throw std::runtime_error("/" + k + ": expected a string");
                t.byLanguage[lang][k] = v.get<std::string>();
            }
        } catch (const std::exception& e) {
            Log::Error(file + ": " + e.what() + " (texts are shown as authored)");
        }
    }
}
// True for the empty string too. Bytes from 0x80 up belong to non-ASCII UTF-8 characters and count
// as text.
bool Neutral(const std::string& s) { // nothing to translate: digits, signs, spaces
    for (unsigned char c : s)
        if (std::isalpha(c) || c >= 0x80) return false;
    return true;
}
// Content is authored in Chinese, the engine's own texts in English: a line with no Chinese character in
// it is already in English.
bool Chinese(const std::string& s) {
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        const auto c = (unsigned char)s[i], d = (unsigned char)s[i + 1];
        // Tests UTF-8 lead bytes: 0xE3 to 0xE9 start the characters U+3000 to U+9FFF, and 0xEF
        // 0xBC starts full-width forms such as "：" (EF BC 9A).
        if ((c >= 0xE3 && c <= 0xE9) || (c == 0xEF && d == 0xBC)) return true;
    }
    return false;
}
bool AuthoredIn(const std::string& s, const std::string& language) { return (language == "zh") == Chinese(s); }
// Tries the whole text, then its separate lines, then the text without its trailing number. One
// line that has no translation and is not already in the target language fails the whole text, so
// no half-translated mixture is returned. The recursion goes one level deep, as a single line
// holds no line break.
std::optional<std::string> Lookup(const std::map<std::string, std::string>& m, const std::string& s,
                                  const std::string& language) {
    if (auto it = m.find(s); it != m.end()) return it->second;
    if (s.find('\n') != std::string::npos) { // line by line
        std::string out, line;
        size_t from = 0;
        while (true) {
            size_t nl = s.find('\n', from);
            line = s.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
            if (Neutral(line)) { // an empty line, or only a number: as it stands
                out += line;
            } else if (auto l = Lookup(m, line, language)) {
                out += *l;
            } else if (AuthoredIn(line, language)) { // "Finish" over the level's Chinese steps
                out += line;
            } else {
                return std::nullopt;
            }
            if (nl == std::string::npos) break;
            out += '\n';
            from = nl + 1;
        }
        return out;
    }
    // "Wave 12" is cut back to "Wave", looked up, and given " 12" again. In "text：3/5" the cut
    // stops after the full-width colon, so the table key includes that colon.
    size_t end = s.size(); // "text 12", "text：3/5"
    while (end > 0 && (std::isdigit((unsigned char)s[end - 1]) || std::strchr(" .:/%+-", s[end - 1]))) --end;
    if (end > 0 && end < s.size())
        if (auto it = m.find(s.substr(0, end)); it != m.end()) return it->second + s.substr(end);
    return std::nullopt;
}
} // namespace

const std::vector<std::string>& Strings::Languages() {
    static const std::vector<std::string> l = {"zh", "en"};
    return l;
}

const std::string& Strings::Language() { return T().language; }

void Strings::SetLanguage(const std::string& language) {
    // An unknown language is ignored, and choosing the current one again leaves the version alone.
    for (auto& l : Languages())
        if (l == language && T().language != language) {
            T().language = language;
            ++T().version;
        }
}

std::string Strings::LocaleLanguage() {
    // The first variable that is set and not empty decides, even if a later one differs:
    // "zh_CN.UTF-8" gives "zh", anything not starting with "zh" gives "en".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        return s.rfind("zh", 0) == 0 ? "zh" : "en";
    }
    return "en";
}

std::string Strings::Tr(const std::string& authored) { return Tr(authored, T().language); }

std::string Strings::Tr(const std::string& authored, const std::string& language) {
    // Checked before EnsureLoaded(), so plain numbers cost no table access.
    if (authored.empty() || Neutral(authored)) return authored;
    EnsureLoaded();
    auto it = T().byLanguage.find(language);
    if (it == T().byLanguage.end()) return authored;
    auto r = Lookup(it->second, authored, language);
    return r ? *r : authored;
}

// Unlike Tr, this shows whether a translation was found, which Tr hides by falling back to the
// authored text.
bool Strings::Has(const std::string& authored, const std::string& language) {
    if (Neutral(authored)) return true;
    EnsureLoaded();
    auto it = T().byLanguage.find(language);
    return it != T().byLanguage.end() && Lookup(it->second, authored, language).has_value();
}

void Strings::Reload() {
    // Clearing the flag makes EnsureLoaded read the files again even though the folder is the
    // same, which also raises the version.
    T().loaded = false;
    EnsureLoaded();
}

uint64_t Strings::version() {
    EnsureLoaded(); // a table read for a new content folder is a new version before anyone reads it
    return T().version;
}

} // namespace eng
