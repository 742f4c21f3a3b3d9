/*
 * Turns scene and panel enumerators into printable names, with "?" for a value outside the
 * enumeration.
 */
#include "game/core/GameEnums.h"

#include <iterator>

using namespace ScencePanemlType;

const char* EnumName(ScenceType t) {
    switch (t) {
    case ScenceType::MANUE: return "MANUE";
    case ScenceType::GAME: return "GAME";
    }
    return "?";
}

const char* EnumName(PanelType t) {
    // Indexed by the enumerator's number, so the order must follow PanelType: GAMEOVER is 6 and
    // names[6].
    static const char* const names[] = {"MAIN",     "RANKUP",      "SIGN", "GIFT",    "LOADING",
                                        "CHOSEROLE", "GAMEOVER",   "ACHIEVEMENT", "MESSION", "CHOOSELEVEL",
                                        "SET",       "GAMEWIN",    "GAMESTART",   "ACTIVE"};
    int i = int(t);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "?";
}
