#pragma once
// The string table: every text shown to the player is looked up here by its authored form (content
// texts as the content writes them, Chinese; engine texts in English) and shown in the player's language.
// content/strings/<language>.json maps authored texts to that language: {"开始游戏": "Start game"}.
// A text without an entry is shown as authored. A text that is not found whole is looked up line by line
// (a line already in the language stands: for English, one without a Chinese character), and a line
// ending in a number ("点击次数：3") by the part before the number.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Strings {
public:
    static const std::vector<std::string>& Languages(); // "zh", "en"
    static const std::string& Language();
    static void SetLanguage(const std::string& language); // unknown languages are refused (false)
    // The language of the system locale (LC_ALL, LC_MESSAGES, LANG): "zh" for a Chinese one, else "en".
    static std::string LocaleLanguage();
    // The text as the player sees it in the current language.
    static std::string Tr(const std::string& authored);
    static std::string Tr(const std::string& authored, const std::string& language);
    // Whether the table gives the text in that language (whole, by lines or before a number); a text that
    // is already in that language needs no entry: pass authoredIn.
    static bool Has(const std::string& authored, const std::string& language);
    // Tables are read from the content folder on first use; this reads them again (another content folder).
    static void Reload();
    // Goes up with every change of language or tables (drawn texts are redrawn).
    static uint64_t version();
};

} // namespace eng
